/*
 * Runs a single worker thread that accepts loopback connections and treats each according to the
 * current mode. Listen opens the socket and starts the worker; Stop ends and joins it before
 * closing any socket, so the two threads do not touch the descriptors at once. The mode, the
 * request count and the stop flag are atomic because the test uses them while the worker runs. The
 * port outlives a stop, which keeps Url valid while connections are refused and lets Resume bind
 * to it again.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers, hangs, or refuses (stops listening), and can
// come back on the same port. Nothing here reaches beyond the loopback address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    enum class Mode { Answer, Hang, Error };

    LocalHttpServer() { Listen(0); }
    ~LocalHttpServer() { Stop(); }

    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetMode(Mode m) { mode_ = m; }
    int Requests() const { return requests_; }

    // Stops listening: connections are refused until Resume.
    void Refuse() { Stop(); }
    // Listens again on the same port.
    bool Resume() { return Listen(port_); }

private:
    bool Listen(int port) {
        Stop();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Lets Resume bind the old port again while connections from before still linger in
        // TIME_WAIT.
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        // Asked for port 0, the system picks a free one; it is read back here for Url and Resume.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Stop has just set the flag, so it must be cleared before the thread starts or Serve
        // would return at once.
        stop_ = false;
        thread_ = std::thread([this] { Serve(); });
        return true;
    }

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int c : held_)
            ::close(c);
        held_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void Serve() {
        while (!stop_) {
            // Waiting at most 20 ms at a time lets the loop notice stop_ soon when nobody
            // connects.
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++requests_;
            char buf[2048];
            // A client that connects but sends nothing holds the worker for half a second at most.
            pollfd r{c, POLLIN, 0};
            if (::poll(&r, 1, 500) > 0) (void)::recv(c, buf, sizeof buf, 0);
            if (mode_ == Mode::Hang) {
                held_.push_back(c); // never answered; closed when the server stops
                continue;
            }
            const char* reply =
                mode_ == Mode::Answer
                    ? "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"
                    : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)::send(c, reply, std::char_traits<char>::length(reply), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<Mode> mode_{Mode::Answer};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    std::thread thread_;
};
