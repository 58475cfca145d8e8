/*
 * Implements three echo clients: a scripted one that records each call and answers from a shared
 * Echo_Script, one that always answers with its data, and one that always refuses.
 */
#include "common/fake_network.h"

namespace lw::test {

Echo_Result Scripted_Echo::Echo(const QString& host, const QByteArray& data, quint16 sequence, int timeoutMs)
{
    m_script.Hosts << host;
    m_script.Payloads << data;
    m_script.Sequences << int(sequence);
    m_script.Timeouts << timeoutMs;
    if (m_script.During)
        m_script.During();
    // Steps are consumed from the front; once they run out, Rest answers every further echo.
    const Echo_Step step = m_script.Steps.isEmpty() ? m_script.Rest : m_script.Steps.takeFirst();
    int cost = step.Cost_Ms;
    if (cost < 0)
        cost = step.Bytes > 0 ? 3 : step.Bytes == 0 ? timeoutMs : 0;
    if (m_script.Clock)
        m_script.Clock->Now += quint32(cost);
    Echo_Result r;
    // The clock has already moved when the error is returned.
    if (step.Bytes < 0) {
        r.Error = QStringLiteral("the network refused the echo");
        return r;
    }
    r.Ok = true;
    r.Bytes_Received = step.Bytes;
    return r;
}

Echo_Result Answering_Echo::Echo(const QString&, const QByteArray& data, quint16, int)
{
    Echo_Result r;
    r.Ok = true;
    // For 32 bytes of data this reports 40 received.
    r.Bytes_Received = 8 + int(data.size());
    return r;
}

Echo_Result Offline_Echo::Echo(const QString&, const QByteArray&, quint16, int)
{
    Echo_Result r;
    r.Error = QStringLiteral("no network in tests");
    return r;
}

} // namespace lw::test
