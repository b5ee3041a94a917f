/*
 * Answers HTTP requests on the loopback address with one fixed reply, from a thread that takes one
 * connection at a time. The constructor binds the socket before it starts the thread, so the port
 * is known and connections can queue as soon as it returns.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

// The port goes in and comes out: 0 lets the system pick a free one, and getsockname() then stores
// the real number. On failure the port stays as it was and the result is -1.
int bindLoopback(uint16_t& port, bool listenToo) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || (listenToo && listen(fd, 8) != 0)) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Reads up to the end of the request's head (or gives up after a second of silence).
void readHead(int fd) {
    std::string in;
    char buf[1024];
    while (in.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) return;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return;
        in.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

LoopbackServer::LoopbackServer(uint16_t port) : port_(port) {
    listener_ = bindLoopback(port_, true);
    if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    // The order matters: the thread uses the listener until it is joined, so the socket is closed
    // last.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string LoopbackServer::url() const { return urlOf(port_); }

std::string LoopbackServer::urlOf(uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

uint16_t LoopbackServer::refusedPort() {
    uint16_t port = 0;
    const int fd = bindLoopback(port, false);
    if (fd >= 0) close(fd);  // bound but never listening, then released: connections are refused
    return port;
}

void LoopbackServer::serve() {
    static constexpr char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit lets an idle thread notice stop_ soon; a blocking accept() would hold up
        // the destructor's join.
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        readHead(client);
        (void)!write(client, kAnswer, sizeof kAnswer - 1);
        close(client);
        ++answered_;
    }
}

}  // namespace test
