/*
 * Relays TCP connections from a loopback port to the test server, with one accepting thread plus
 * one thread per connection. Escutar binds and starts Aceitar, which hands each accepted client to
 * Repassar. Repassar connects to the server and copies bytes both ways until either side ends.
 * Every relayed socket is recorded under m_mutex, so Derrubar can cut them all and join every
 * thread before closing the descriptors. Retomar rebinds the port kept in m_porta.
 */
#include "support/ProxyTcp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace banco_teste {

namespace {

// Uses the first IPv4 address resolved, and returns -1 when lookup or connection fails.
int Conectar(const std::string& host, unsigned porta) {
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* r = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(porta).c_str(), &dica, &r) != 0 || !r)
        return -1;
    int s = socket(r->ai_family, r->ai_socktype, 0);
    if (s >= 0 && connect(s, r->ai_addr, r->ai_addrlen) != 0) {
        close(s);
        s = -1;
    }
    freeaddrinfo(r);
    return s;
}

} // namespace

TProxyTcp::TProxyTcp(std::string hostDestino, unsigned portaDestino)
    : m_hostDestino(std::move(hostDestino)), m_portaDestino(portaDestino) {
    Escutar();
}

TProxyTcp::~TProxyTcp() {
    Derrubar();
}

void TProxyTcp::Escutar() {
    m_escuta = socket(AF_INET, SOCK_STREAM, 0);
    int sim = 1;
    // Lets Retomar bind the same port again while earlier connections still linger in TIME_WAIT.
    setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On the first call m_porta is 0, so the system picks a free port, which is read back below;
    // later calls reuse that port.
    a.sin_port = htons(static_cast<uint16_t>(m_porta));
    if (bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(m_escuta, 16) != 0) {
        close(m_escuta);
        m_escuta = -1;
        throw std::runtime_error("the relay cannot listen on its port");
    }
    socklen_t n = sizeof a;
    getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    m_ativo = true;
    m_aceitacao = std::thread([this] { Aceitar(); });
}

void TProxyTcp::Aceitar() {
    while (m_ativo) {
        const int cliente = accept(m_escuta, nullptr, nullptr);
        if (cliente < 0) {
            // Derrubar's shutdown of the listening socket makes accept fail, which ends this
            // thread.
            if (m_ativo && (errno == EINTR || errno == ECONNABORTED))
                continue;
            return;
        }
        // Checking m_ativo under the lock means each client either gets a thread before Derrubar
        // clears the flag, so that thread is joined, or is closed here.
        std::lock_guard<std::mutex> trava(m_mutex);
        if (!m_ativo) {
            close(cliente);
            return;
        }
        m_repasses.emplace_back([this, cliente] { Repassar(cliente); });
    }
}

void TProxyTcp::Repassar(int cliente) {
    const int servidor = Conectar(m_hostDestino, m_portaDestino);
    {
        // The sockets are registered before the flag is checked. Derrubar clears the flag under
        // this lock, so either it sees these sockets and shuts them down, or this thread sees the
        // cleared flag and stops.
        std::lock_guard<std::mutex> trava(m_mutex);
        m_sockets.push_back(cliente);
        if (servidor >= 0)
            m_sockets.push_back(servidor);
    }
    if (servidor < 0 || !m_ativo) {
        shutdown(cliente, SHUT_RDWR);
        return;
    }
    // Copies whichever side is readable to the other side; end of stream, a read error or a short
    // write ends the relay in both directions.
    pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
    char buf[16384];
    for (;;) {
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        bool fim = false;
        for (int i = 0; i < 2 && !fim; ++i) {
            if (!p[i].revents)
                continue;
            const ssize_t n = read(p[i].fd, buf, sizeof buf);
            fim = n <= 0 || write(p[1 - i].fd, buf, static_cast<size_t>(n)) != n;
        }
        if (fim)
            break;
    }
    // Shutdown rather than close lets both peers see the cut, while the descriptors stay reserved
    // until Derrubar closes them after joining this thread.
    shutdown(cliente, SHUT_RDWR);
    shutdown(servidor, SHUT_RDWR);
}

void TProxyTcp::Derrubar() {
    // A second call, or the destructor after an explicit call, does nothing.
    if (!m_ativo)
        return;
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_ativo = false;
        shutdown(m_escuta, SHUT_RDWR);
        for (int s : m_sockets)
            shutdown(s, SHUT_RDWR);
    }
    // The accepting thread is joined before m_repasses is touched, since Aceitar appends to it.
    m_aceitacao.join();
    close(m_escuta);
    m_escuta = -1;
    for (auto& t : m_repasses)
        t.join();
    m_repasses.clear();
    for (int s : m_sockets)
        close(s);
    m_sockets.clear();
}

void TProxyTcp::Retomar() {
    // Escutar now binds the remembered m_porta and starts a new accepting thread.
    if (!m_ativo)
        Escutar();
}

} // namespace banco_teste
