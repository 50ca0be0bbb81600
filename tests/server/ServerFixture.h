#pragma once
// A real matgo-server on loopback over either store, with a fresh database per test, and the
// helpers to send it requests as the game does (GET, percent-encoded UTF-8 values).

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PgCluster.h"
#include "ServerProcess.h"

namespace server_test {

enum class Backend { Sqlite, Postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}
// The parameter as test listings show it (else its bytes).
inline void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::Sqlite ? "Sqlite" : "Postgres");
}

// Every byte but the unreserved characters as %XX, as the game's client writes values.
inline std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

inline std::string query(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    for (const auto& [k, v] : params) out += (out.empty() ? "" : "&") + k + "=" + encode(v);
    return out;
}

struct Reply {
    int status = 0;
    std::string body;
};

class ServerTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/matgo-server-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        if (GetParam() == Backend::Postgres) {
            cluster_ = PgCluster::start();
            ASSERT_NE(cluster_, nullptr) << "the private PostgreSQL cluster did not start";
            ASSERT_TRUE(cluster_->createDatabase("matgo"));
            storeArgs_ = {"--postgres", cluster_->conninfo("matgo")};
        } else {
            storeArgs_ = {"--db", dir_ + "/server.sqlite"};
        }
        server_ = ServerProcess::start(storeArgs_);
        ASSERT_NE(server_, nullptr);
    }
    void TearDown() override {
        server_.reset();
        cluster_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Reply send(const std::string& method, const std::string& target) {
        httplib::Client client(server_->host(), server_->port());
        client.set_url_encode(false);  // the targets are sent byte for byte, as written
        httplib::Result r = method == "GET"    ? client.Get(target)
                            : method == "POST" ? client.Post(target, "", "text/plain")
                            : method == "PUT"  ? client.Put(target, "", "text/plain")
                                               : client.Delete(target);
        if (!r) return {};
        return {r->status, r->body};
    }
    Reply get(const std::string& page, const std::string& rawQuery) {
        return send("GET", "/pelmora/" + page + "?" + rawQuery);
    }
    // matgo-server --add-gift on the same database, while the server runs.
    int addGift(const std::string& device, int kind, int count, const std::string& sender) {
        std::vector<std::string> args = storeArgs_;
        for (const std::string& a :
             {std::string("--add-gift"), device, std::to_string(kind), std::to_string(count), sender})
            args.push_back(a);
        std::string out;
        return runServerCommand(args, out);
    }

    std::string dir_;
    std::unique_ptr<PgCluster> cluster_;
    std::vector<std::string> storeArgs_;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace server_test
