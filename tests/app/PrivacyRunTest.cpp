// What the game does with what it hears, proven from outside: the built game runs under strace
// (every process and thread), once on the start scene, whose connectivity check is the one thing
// that goes on the network, and once in the main room through a talk-back (the pet hears a tone,
// records it and plays it back). No file is opened for writing but the settings file, its
// temporary files and its backup, our cache folder and the graphics driver's shader cache; no
// connection (TCP or UDP) goes anywhere but to the probe's address. Local sockets (the X server,
// the sound server, netlink) are fine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/BuildTree.h"
#include "support/GameRun.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// One traced call: "openat(AT_FDCWD, \"/path\", O_WRONLY|O_CREAT, 0644) = 5".
struct Call {
    std::string text;
    std::string name;
    long result = -1;
};

class PrivacyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_FAIL() << "strace is missing (scripts/debian-packages.txt)";
        std::string pattern = (fs::temp_directory_path() / "pethouse-privacy-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        data_ = dir_ / "data";
        cache_ = dir_ / "cache";
        fs::create_directories(data_);
        fs::create_directories(cache_);
        // A game that was played before: its writes keep a backup too.
        std::ofstream(data_ / "settings.json") << "{\"Sound\": 1, \"MyCoins\": 20}\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game under strace; the calls of every process and thread that it traced.
    std::vector<Call> traced(const std::string& name, const std::string& args) {
        const fs::path traces = dir_ / ("trace-" + name);
        fs::create_directories(traces);
        const std::string out = (dir_ / (name + ".out")).string();
        // The leak checker cannot run under ptrace: in the sanitizer build the traced run skips it
        // (the sanitizer stage checks for leaks in every other run).
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string noLeakCheck = " ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0";
        const std::string cmd = "env HOME=" + dir_.string() + " XDG_CACHE_HOME=" + cache_.string() + noLeakCheck +
                                " strace -f -ff -qq -e trace=open,openat,openat2,creat,rename,renameat,renameat2,"
                                "link,linkat,symlink,symlinkat,truncate,connect,sendto,sendmsg,sendmmsg -o " +
                                (traces / "t").string() + " " + test::buildTreeDir() + "/pethouse --data-dir " +
                                data_.string() + " " + args + " > " + out + " 2>&1";
        EXPECT_EQ(test::gameExitCode(std::system(cmd.c_str()), out), 0) << name;
        std::vector<Call> calls;
        static const std::regex line(R"(^(\w+)\((.*)\)\s+=\s+(-?\d+).*$)");
        for (auto& f : fs::directory_iterator(traces)) {
            std::ifstream in(f.path());
            for (std::string l; std::getline(in, l);) {
                std::smatch m;
                if (std::regex_match(l, m, line)) calls.push_back({l, m[1], std::stol(m[3])});
            }
        }
        EXPECT_GT(calls.size(), 20u) << name << ": strace saw the game";
        return calls;
    }

    // The paths a call names, in order.
    static std::vector<std::string> paths(const std::string& text) {
        std::vector<std::string> out;
        static const std::regex quoted("\"((?:[^\"\\\\]|\\\\.)*)\"");
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) out.push_back((*it)[1]);
        return out;
    }

    [[nodiscard]] bool mayWrite(const std::string& path) const {
        const std::string data = data_.string() + "/", cache = cache_.string() + "/";
        for (const char* name : {"settings.json", "settings.json.tmp", "settings.json.bak", "settings.json.bak.tmp"})
            if (path == data + name) return true;
        return path.rfind(cache + "pethouse/", 0) == 0 || path.rfind(cache + "mesa_shader_cache", 0) == 0 ||
               path.rfind("/dev/dri/", 0) == 0 || path == "/dev/null";
    }

    // Every file opened (or made, or renamed into place) for writing is one of the allowed.
    void expectWritesOnlyWhereAllowed(const std::vector<Call>& calls, int& settingsWrites) {
        static const std::regex writeFlags("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND");
        for (const Call& c : calls) {
            if (c.result < 0) continue;
            const bool opens = c.name == "open" || c.name == "openat" || c.name == "openat2";
            const bool writes = (opens && std::regex_search(c.text, writeFlags)) || c.name == "creat" ||
                                c.name.rfind("rename", 0) == 0 || c.name.rfind("link", 0) == 0 ||
                                c.name.rfind("symlink", 0) == 0 || c.name == "truncate";
            if (!writes) continue;
            for (const std::string& p : paths(c.text)) {
                EXPECT_TRUE(mayWrite(p)) << c.text;
                if (p == (data_ / "settings.json.tmp").string() && opens) ++settingsWrites;
            }
        }
    }

    // Every connection and datagram to an internet address goes to the probe.
    static int expectNetworkOnlyToTheProbe(const std::vector<Call>& calls, uint16_t probePort) {
        int probeConnections = 0;
        const std::string probe = "sin_port=htons(" + std::to_string(probePort) + "), sin_addr=inet_addr(\"127.0.0.1\")";
        for (const Call& c : calls) {
            if (c.name != "connect" && c.name.rfind("send", 0) != 0) continue;
            const bool internet = c.text.find("AF_INET") != std::string::npos;  // AF_INET and AF_INET6
            if (!internet) continue;
            const bool toProbe = c.text.find("sa_family=AF_INET,") != std::string::npos && c.text.find(probe) != std::string::npos;
            EXPECT_TRUE(toProbe) << c.text;
            if (toProbe && c.name == "connect") ++probeConnections;
        }
        return probeConnections;
    }

    fs::path dir_, data_, cache_;
};

TEST_F(PrivacyRunTest, ATalkBackSessionWritesOnlyTheSettingsAndCachesAndReachesOnlyTheProbe) {
    test::LoopbackServer probe;
    ASSERT_TRUE(probe.listening());
    // The start scene: the connectivity check, and nothing else on the network.
    const auto start = traced("start", "--headless --frames 40 --probe " + probe.url());
    int settingsWrites = 0;
    expectWritesOnlyWhereAllowed(start, settingsWrites);
    EXPECT_EQ(expectNetworkOnlyToTheProbe(start, probe.port()), 1);
    EXPECT_EQ(probe.answered(), 1);

    // The main room, where the pet hears a tone, records it and says it back.
    const std::string wav = (dir_ / "room.wav").string();
    ASSERT_EQ(std::system(("sox -D -n -r 44100 -c 1 -b 16 " + wav + " synth 0.4 square 300 vol 0.5 pad 0.3 3").c_str()), 0);
    const std::string script = (dir_ / "taps.txt").string();
    std::ofstream(script) << "0.10 tap @Bip01 Head\n";
    const auto room = traced("room", "--headless --scene MainRoom --frames 185 --mic " + wav + " --script " + script +
                                         " --probe " + probe.url());
    expectWritesOnlyWhereAllowed(room, settingsWrites);
    EXPECT_EQ(expectNetworkOnlyToTheProbe(room, probe.port()), 0);
    EXPECT_GE(settingsWrites, 1) << "the room stored the chosen pet: the settings writes were seen";
    // The talk-back happened: recorded, and playing back by the end (the game's own output says so).
    std::ifstream out(dir_ / "room.out");
    const std::string said((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(said.find("[debug] record\n"), std::string::npos);
    EXPECT_NE(said.find("[debug] play\n"), std::string::npos);
    // The backup of the file the game found sits beside it.
    EXPECT_TRUE(fs::exists(data_ / "settings.json.bak"));
}

}  // namespace
