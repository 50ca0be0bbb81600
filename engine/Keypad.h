#pragma once
// The back key (Escape, Backspace, the mouse "back" button): every registered handler hears it,
// in registration order. Screens decide among themselves who acts (the popup stack answers
// first). Changes made while the key is being handed out apply after it.

#include <vector>

namespace engine {

class KeypadDispatcher;

class BackKeyDelegate {
  public:
    BackKeyDelegate() = default;
    BackKeyDelegate(const BackKeyDelegate&) = delete;
    BackKeyDelegate& operator=(const BackKeyDelegate&) = delete;
    virtual ~BackKeyDelegate();
    virtual void keyBackClicked() = 0;

  private:
    friend class KeypadDispatcher;
    KeypadDispatcher* dispatcher_ = nullptr;
};

class KeypadDispatcher {
  public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(BackKeyDelegate* d);
    void removeDelegate(BackKeyDelegate* d);
    bool isRegistered(const BackKeyDelegate* d) const;
    void dispatchBack();

  private:
    std::vector<BackKeyDelegate*> delegates_;  // null once removed during dispatch
    std::vector<BackKeyDelegate*> added_;
    int dispatching_ = 0;
};

}  // namespace engine
