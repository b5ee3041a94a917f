// HTTP GET against a server of the test's own on a free loopback port: an answer, an error
// status, a refused connection, a time-out, addresses that are not fetched at all, and a client
// that is not running.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HttpClient.h"
#include "support/TestGame.h"

using test::TestGame;
using Error = ph::HttpRequest::Error;

namespace {

// A listening socket on 127.0.0.1 and a free port.
int listenOnFreePort(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) return -1;
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Serves "/ok" (200, "hello"), "/missing" (404) and "/silent" (reads the request, never answers).
class TinyServer {
public:
    TinyServer() {
        listener_ = listenOnFreePort(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (int fd : silent_) close(fd);
        close(listener_);
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] bool listening() const { return listener_ >= 0; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            const std::string request = readRequest(client);
            if (request.find("GET /silent ") == 0) {
                silent_.push_back(client);
                continue;
            }
            const bool ok = request.find("GET /ok ") == 0;
            const std::string body = ok ? "hello" : "not here";
            const std::string answer = std::string(ok ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                       "\r\nContent-Length: " + std::to_string(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
            (void)!write(client, answer.data(), answer.size());
            close(client);
        }
    }
    static std::string readRequest(int fd) {
        std::string in;
        char buf[1024];
        while (in.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
        }
        return in;
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> silent_;  // only touched by the server thread until it is joined
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    explicit HttpClientTest(float timeout = 10.0f) {
        TestGame::Options o;
        o.extra.deployment = {{"httpTimeoutSeconds", timeout}};
        g = std::make_unique<TestGame>(std::move(o));
        http = g->engine().service<ph::HttpClient>();
    }
    // Runs frames until the request is done. The server answers in real time, so the frames are
    // spaced by a millisecond, up to a bound far above what any case needs.
    bool runUntilDone(const ph::HttpRequest& r) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!r.done() && std::chrono::steady_clock::now() < until) {
            g->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r.done();
    }
    std::unique_ptr<TestGame> g;
    ph::HttpClient* http = nullptr;
};

TEST_F(HttpClientTest, AnAnswerCompletesInALaterFrameWithItsStatusAndBody) {
    TinyServer server;
    ASSERT_TRUE(server.listening());
    auto r = http->get(server.url("/ok"));
    EXPECT_FALSE(r->done());  // nothing happens inside get()
    ASSERT_TRUE(runUntilDone(*r));
    EXPECT_EQ(r->error(), Error::None) << r->errorText();
    EXPECT_FALSE(r->failed());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "hello");
    EXPECT_EQ(http->inFlight(), 0u);
    auto logged = g->events("http");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["url"], server.url("/ok"));
    EXPECT_EQ(logged[0]["status"], 200);
    EXPECT_EQ(logged[0]["error"], "none");
}

TEST_F(HttpClientTest, AnErrorStatusCountsAsAnError) {
    TinyServer server;
    auto r = http->get(server.url("/missing"));
    ASSERT_TRUE(runUntilDone(*r));
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->error(), Error::Status);
    EXPECT_EQ(r->status(), 404);
    EXPECT_EQ(g->events("http").at(0)["error"], "status");
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectError) {
    uint16_t port = 0;
    const int fd = listenOnFreePort(port);
    ASSERT_GE(fd, 0);
    close(fd);  // the port is free again and nothing listens there
    auto r = http->get("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(runUntilDone(*r));
    EXPECT_EQ(r->error(), Error::Connect) << r->errorText();
    EXPECT_EQ(r->status(), 0);
}

TEST_F(HttpClientTest, AddressesOtherThanTheWebAreNotFetched) {
    const std::vector<std::string> urls = {"file:///etc/hostname", "ftp://127.0.0.1/", "", "not a url"};
    for (const auto& url : urls) {
        auto r = http->get(url);
        ASSERT_TRUE(runUntilDone(*r)) << url;
        EXPECT_EQ(r->error(), Error::InvalidUrl) << url << ": " << r->errorText();
        EXPECT_TRUE(r->body().empty()) << url;
    }
}

class HttpTimeoutTest : public HttpClientTest {
protected:
    HttpTimeoutTest() : HttpClientTest(0.2f) {}
};

TEST_F(HttpTimeoutTest, AServerThatNeverAnswersTimesOutAfterTheConfiguredSeconds) {
    TinyServer server;
    const auto began = std::chrono::steady_clock::now();
    auto r = http->get(server.url("/silent"));
    ASSERT_TRUE(runUntilDone(*r));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(r->error(), Error::Timeout) << r->errorText();
    EXPECT_GE(took, 0.19);
    EXPECT_LT(took, 2.0);
    // A request may also carry its own time-out.
    auto quick = http->get(server.url("/silent"), 0.05f);
    ASSERT_TRUE(runUntilDone(*quick));
    EXPECT_EQ(quick->error(), Error::Timeout);
}

// Both ways of asking, to a client shut down or never started: done at once, failed, and (with an
// engine to log to) logged; nothing is left running.
TEST_F(HttpClientTest, AClientThatIsNotRunningRefusesEveryRequestAtOnce) {
    TinyServer server;
    http->shutdown();
    ph::HttpClient neverStarted;
    for (ph::HttpClient* client : {http, &neverStarted}) {
        for (const auto& r : {client->get(server.url("/ok")), client->get(server.url("/ok"), 1.0f)}) {
            EXPECT_TRUE(r->done());
            EXPECT_EQ(r->error(), Error::Other);
            EXPECT_EQ(r->errorText(), "the HTTP client is not running");
            EXPECT_TRUE(r->body().empty());
        }
        EXPECT_EQ(client->inFlight(), 0u);
    }
    const auto logged = g->events("http");
    ASSERT_EQ(logged.size(), 2u) << "the client never started has no log";
    for (const auto& e : logged) {
        EXPECT_EQ(e["url"], server.url("/ok"));
        EXPECT_EQ(e["error"], "other");
    }
}

TEST_F(HttpClientTest, ShuttingDownEndsTheRequestsStillRunning) {
    TinyServer server;
    auto r = http->get(server.url("/silent"));
    g->step();
    g.reset();
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->error(), Error::Other);
}

}  // namespace
