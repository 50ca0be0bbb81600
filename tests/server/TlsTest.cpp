// HTTPS: with a certificate and a key the same pages are served over TLS, and a plain HTTP request
// to the TLS port gets no answer.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>

#include "ServerProcess.h"

using namespace server_test;

namespace {

// Makes a throwaway certificate, starts a real server with it and asks for one page over HTTPS and
// then over plain HTTP. Afterwards it runs the server once with a certificate but no key, which
// must end with exit status 2.
TEST(Tls, TheSamePagesOverHttps) {
    // A writable array, since mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/matgo-tls-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                            dir + "/key.pem -out " + dir + "/cert.pem > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    {
        // The inner block ends this server before the second run uses the same database and before
        // the folder is removed.
        auto server = ServerProcess::start(
            {"--db", dir + "/s.sqlite", "--cert", dir + "/cert.pem", "--key", dir + "/key.pem"});
        ASSERT_NE(server, nullptr);
        httplib::SSLClient tls(server->host(), server->port());
        // The certificate is self-signed, so verification would refuse it.
        tls.enable_server_certificate_verification(false);
        auto r = tls.Get("/pelmora/rank.aspx?actionid=get_rank&refer=own_asset");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_NE(r->body.find("<ranklist></ranklist>"), std::string::npos);

        httplib::Client plain(server->host(), server->port());
        plain.set_read_timeout(5);
        auto p = plain.Get("/pelmora/rank.aspx?actionid=get_rank&refer=own_asset");
        EXPECT_TRUE(!p || p->status != 200);
    }
    std::string out;
    EXPECT_EQ(runServerCommand({"--db", dir + "/s.sqlite", "--cert", dir + "/cert.pem"}, out), 2) << out;
    EXPECT_NE(out.find("--cert and --key go together"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
