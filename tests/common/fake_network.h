#pragma once
// The connection test's outside world for tests: a clock that moves only when
// the code under test sleeps or an echo costs time, and echo clients that
// answer from a script. Nothing here sends a packet.

#include "update/ping_test.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

namespace lw::test {

class Fake_Clock final : public Ping_Clock {
public:
    explicit Fake_Clock(quint32 start = 5000) : Now(start) {}
    quint32 Tick_Ms() override { return Now; }
    void Sleep_Ms(int ms) override
    {
        Now += quint32(ms);
        ++Sleeps;
    }
    quint32 Now;
    int Sleeps = 0;
};

// One scripted answer: Bytes > 0 a reply with data, 0 no reply, -1 an error.
// Cost_Ms is how far the clock moves during the echo; -1 means 3 ms for a
// reply with data, the echo's whole time-out for no reply, nothing for an error.
struct Echo_Step {
    Echo_Step(int bytes = 40, int costMs = -1) : Bytes(bytes), Cost_Ms(costMs) {}
    int Bytes;
    int Cost_Ms;
};

// The script and what the echoes saw. It outlives the clients, since the
// update dialog makes a new client for every connection test.
struct Echo_Script {
    explicit Echo_Script(Fake_Clock* clock = nullptr, QList<Echo_Step> steps = {}, Echo_Step rest = {})
        : Clock(clock), Steps(std::move(steps)), Rest(rest)
    {
    }
    Fake_Clock* Clock = nullptr;  // moved by each echo's cost when set
    QList<Echo_Step> Steps;       // answered in order ...
    Echo_Step Rest;               // ... and this one after them
    std::function<void()> During; // runs inside each echo, before it answers
    QStringList Hosts;
    QList<QByteArray> Payloads;
    QList<int> Sequences;
    QList<int> Timeouts;
};

class Scripted_Echo final : public Echo_Client {
public:
    explicit Scripted_Echo(Echo_Script& script) : m_script(script) {}
    Echo_Result Echo(const QString& host, const QByteArray& data, quint16 sequence, int timeoutMs) override;

private:
    Echo_Script& m_script;
};

// A converter that answers every echo with its data.
class Answering_Echo final : public Echo_Client {
public:
    Echo_Result Echo(const QString& host, const QByteArray& data, quint16 sequence, int timeoutMs) override;
};

// No network at all: every echo is refused.
class Offline_Echo final : public Echo_Client {
public:
    Echo_Result Echo(const QString& host, const QByteArray& data, quint16 sequence, int timeoutMs) override;
};

} // namespace lw::test
