#pragma once
// A private PostgreSQL cluster in a temporary folder, for tests: initdb and pg_ctl from the
// installed server, listening on a Unix socket in that folder only (no TCP port to collide with
// other tests or a system cluster). PostgreSQL refuses to run as root, so when the tests run as
// root (CI) the cluster belongs to the unprivileged user "nobody" and its programs run through
// runuser; otherwise it belongs to the user running the tests.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace server_test {

class PgCluster {
  public:
    static std::unique_ptr<PgCluster> start() {
        char tmpl[] = "/tmp/matgo-pg-XXXXXX";
        if (!mkdtemp(tmpl)) return nullptr;
        std::unique_ptr<PgCluster> c(new PgCluster(tmpl));
        const bool root = geteuid() == 0;
        if (root) c->as_ = "runuser -u nobody -- ";
        if (root && std::system(("chown nobody " + c->dir_).c_str()) != 0) return nullptr;
        const std::string bin = std::string(MATGO_PG_BINDIR) + "/";
        const std::string data = c->dir_ + "/data";
        if (!c->sh(bin + "initdb -D " + data + " -A trust -U matgo -E UTF8 --no-sync > " + c->dir_ +
                   "/initdb.log 2>&1"))
            return nullptr;
        const std::string options =
            "-k " + c->dir_ +
            " -p 5432 -c listen_addresses='' -c fsync=off -c shared_buffers=16MB -c max_connections=60";
        // pg_ctl -w waits for the server to accept connections; its own 60 s limit is raised, as it
        // only guards against a start that never ends and a busy machine can take long.
        if (!c->sh(bin + "pg_ctl -D " + data + " -l " + c->dir_ + "/server.log -w -t 600 -o \"" + options +
                   "\" start > /dev/null"))
            return nullptr;
        c->running_ = true;
        return c;
    }

    ~PgCluster() {
        if (running_)
            sh(std::string(MATGO_PG_BINDIR) + "/pg_ctl -D " + dir_ +
               "/data -m immediate -w stop > /dev/null 2>&1");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string conninfo(const std::string& db = "postgres") const {
        return "host=" + dir_ + " port=5432 user=matgo dbname=" + db;
    }
    // A fresh, empty database (each test its own).
    bool createDatabase(const std::string& name) {
        return sh(std::string(MATGO_PG_BINDIR) + "/createdb -h " + dir_ + " -p 5432 -U matgo " + name);
    }

  private:
    explicit PgCluster(std::string dir) : dir_(std::move(dir)) {}
    bool sh(const std::string& cmd) { return std::system((as_ + cmd).c_str()) == 0; }

    std::string dir_;
    std::string as_;
    bool running_ = false;
};

}  // namespace server_test
