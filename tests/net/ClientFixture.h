#pragma once
// The game-server client in a headless director over the generated resources, talking to a real
// matgo-server process on loopback, with the player's records and the data folder fresh per test.
//
// Waiting for an answer steps the director with no time passing (dt 0) while the real server
// works, so the 5 s watchdog can never fire on a slow machine: only tests that mean to run out
// of time step time forward.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ServerProcess.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "net/WWW.h"
#include "platform/DeviceUtil.h"
#include "platform/G.h"
#include "platform/ProcessState.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/PrefsOnline.h"

namespace net_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Outcome {
    int calls = 0;
    int action = -1;
    int code = -1;
};

class ClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ =
            engine::setLogSink([this](engine::LogLevel, const std::string& m) { log_.push_back(m); });
        char tmpl[] = "/tmp/matgo-net-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        Prefs::setDataPath(dir_ + "/data");
        director_ = engine::Director::create(engine::createNullBackend());
        ASSERT_NE(director_, nullptr);
        director_->files().setResourceRoots({MATGO_RES_DIR});
        director_->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
        auto s = engine::Scene::create();
        scene_ = s.get();
        director_->runWithScene(std::move(s));
        director_->step(kFrame);
        resetProcessState();
        DeviceUtil::deviceID = "test-device-1";
        server_ = server_test::ServerProcess::start({"--db", dir_ + "/server.sqlite"});
        ASSERT_NE(server_, nullptr);
        ASSERT_TRUE(WWW::setBaseURL(server_->baseUrl()));
        www_ = WWW::getInstance();
    }
    void TearDown() override {
        WWW::destroyInstance();
        director_.reset();
        server_.reset();
        G::resetText();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        engine::setLogSink(previousSink_);
    }

    // Starts `action` over `screen` (the scene by default) and installs a counting call-back.
    bool start(int action, int value, Outcome& out, engine::Node* screen = nullptr) {
        if (!www_->run(action, screen ? screen : scene_, value)) return false;
        www_->setCallback([&out](int a, int c) {
            ++out.calls;
            out.action = a;
            out.code = c;
        });
        return true;
    }
    // Steps without time passing until `done` holds (at most about a minute of real time, so a
    // broken test fails instead of hanging).
    template <typename Done>
    bool waitFor(Done done) {
        for (int i = 0; i < 60000 && !done(); ++i) {
            director_->step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    Outcome runAction(int action, int value = -1) {
        Outcome out;
        EXPECT_TRUE(start(action, value, out)) << wwwWireName(action);
        EXPECT_TRUE(waitFor([&] { return out.calls > 0; })) << wwwWireName(action) << " never completed";
        // Once is once: more frames, with time passing, call nothing again.
        for (int i = 0; i < 400; ++i) director_->step(kFrame);
        EXPECT_EQ(out.calls, 1) << wwwWireName(action);
        EXPECT_FALSE(WWW::_running);
        return out;
    }
    bool logHas(const std::string& piece) const {
        for (const auto& line : log_)
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    std::string dir_;
    std::unique_ptr<engine::Director> director_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<server_test::ServerProcess> server_;
    WWW* www_ = nullptr;
    std::vector<std::string> log_;
    engine::LogSink previousSink_;
};

}  // namespace net_test
