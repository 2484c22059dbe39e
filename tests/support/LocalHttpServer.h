#pragma once
// A one-connection-at-a-time HTTP server on a loopback port for the download tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zephtest {

// "/slow" sends a few bytes of a large body (with its size and time) and
// then trickles until the client goes away. Files carry a Last-Modified time
// and answer "Range: bytes=N-" with 206 and the rest (unless ranges are
// switched off, or an If-Range names another time: then 200 and the whole file).
class LocalHttpServer {
 public:
  LocalHttpServer() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(m_fd, 8);
    socklen_t len = sizeof addr;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    m_stop = true;
    m_thread.join();
    close(m_fd);
  }
  void Put(const std::string& path, const std::string& body, const std::string& contentType = "") {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[path] = body;
    if (!contentType.empty()) m_types[path] = contentType;
  }
  // The Last-Modified text of the path's file (a fixed time by default).
  void SetLastModified(const std::string& path, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modified[path] = text;
  }
  void SetRanges(bool on) { m_ranges = on; }
  // The size "/slow" announces (10,000,000 by default).
  void SetSlowLength(long long n) { m_slowLength = n; }
  static constexpr const char* kDefaultModified = "Sun, 03 Jan 2027 08:30:00 GMT";
  // A 302 to the location for the path.
  void Redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_redirects[path] = location;
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int Requests() const { return m_requests; }
  // The request line and header lines of the last request for this path; empty when none came.
  std::string LastRequest(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_requestsByPath.find(path);
    return it == m_requestsByPath.end() ? std::string() : it->second;
  }
  // The body of that request (what a form posted).
  std::string LastBody(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_bodiesByPath.find(path);
    return it == m_bodiesByPath.end() ? std::string() : it->second;
  }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      Handle(c);
      close(c);
    }
  }
  void Handle(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      req.append(buf, static_cast<size_t>(n));
    }
    ++m_requests;
    const size_t pathAt = req.find(' ') + 1;
    std::string path = req.substr(pathAt, req.find(' ', pathAt) - pathAt);
    // A body of a stated length is read whole (a posted form).
    const size_t headEnd = req.find("\r\n\r\n") + 4;
    const size_t length = req.find("\r\nContent-Length: ");
    if (length != std::string::npos && length < headEnd) {
      const size_t want = headEnd + std::stoul(req.substr(length + 18));
      while (req.size() < want) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) return;
        req.append(buf, static_cast<size_t>(n));
      }
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requestsByPath[path] = req.substr(0, headEnd - 2);
      m_bodiesByPath[path] = req.substr(headEnd);
    }
    if (path == "/slow") {
      // A size and a time, as a download takes only a body that has both.
      std::string head = std::string("HTTP/1.1 200 OK\r\nLast-Modified: ") + kDefaultModified +
                         "\r\nContent-Length: " + std::to_string(m_slowLength.load()) + "\r\nConnection: close\r\n\r\n";
      send(c, head.data(), head.size(), MSG_NOSIGNAL);
      std::string chunk(1000, 'z');
      while (!m_stop && send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return;
    }
    std::string body, type, modified = kDefaultModified;
    bool found;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (auto r = m_redirects.find(path); r != m_redirects.end()) {
        const std::string resp = "HTTP/1.1 302 Found\r\nLocation: " + r->second + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
        return;
      }
      auto it = m_files.find(path);
      found = it != m_files.end();
      if (found) body = it->second;
      auto t = m_types.find(path);
      if (t != m_types.end()) type = t->second;
      auto m = m_modified.find(path);
      if (m != m_modified.end()) modified = m->second;
    }
    size_t from = 0;
    const size_t range = req.find("\r\nRange: bytes=");
    if (found && m_ranges && range != std::string::npos) from = std::stoul(req.substr(range + 15));
    // A range under If-Range only while the file still has that time.
    const size_t ifRange = req.find("\r\nIf-Range: ");
    if (ifRange != std::string::npos && req.compare(ifRange + 12, modified.size() + 2, modified + "\r\n") != 0) from = 0;
    std::string resp = !found ? "HTTP/1.1 404 Not Found\r\n"
                       : from > 0 ? "HTTP/1.1 206 Partial Content\r\n"
                                  : "HTTP/1.1 200 OK\r\n";
    if (from > 0) body = from < body.size() ? body.substr(from) : std::string();
    if (!type.empty()) resp += "Content-Type: " + type + "\r\n";
    if (found && !modified.empty()) resp += "Last-Modified: " + modified + "\r\n";
    resp += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
  }

  int m_fd = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_requests{0};
  std::mutex m_mutex;
  std::map<std::string, std::string> m_files;
  std::map<std::string, std::string> m_requestsByPath;
  std::map<std::string, std::string> m_bodiesByPath;
  std::map<std::string, std::string> m_types;
  std::map<std::string, std::string> m_redirects;
  std::map<std::string, std::string> m_modified;
  std::atomic<bool> m_ranges{true};
  std::atomic<long long> m_slowLength{10000000};
  std::thread m_thread;
};

}  // namespace zephtest
