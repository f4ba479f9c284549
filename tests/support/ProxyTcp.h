#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace banco_teste {

// A relay on a loopback port to the test server: what connects through it loses the server when the
// relay is brought down (every relayed connection cut, new ones refused) and finds it again once the
// relay is back up on the same port.
class TProxyTcp {
public:
    TProxyTcp(std::string hostDestino, unsigned portaDestino);
    ~TProxyTcp();
    TProxyTcp(const TProxyTcp&) = delete;
    TProxyTcp& operator=(const TProxyTcp&) = delete;

    unsigned Porta() const { return m_porta; }
    // Cuts every relayed connection and stops listening
    void Derrubar();
    // Listens again on the same port
    void Retomar();

private:
    void Escutar();
    void Aceitar();
    void Repassar(int cliente);

    std::string m_hostDestino;
    unsigned m_portaDestino;
    unsigned m_porta = 0;
    int m_escuta = -1;
    std::atomic<bool> m_ativo{false};
    std::thread m_aceitacao;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_repasses;
};

} // namespace banco_teste
