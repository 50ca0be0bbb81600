#include "rules/Rand48.h"
