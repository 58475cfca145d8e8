// The connection test over a scripted echo client and a clock that only moves
// when the test's code sleeps or an echo waits.

#include "update/ping_test.h"

#include "common/fake_network.h"

#include <QTest>

using namespace lw;

namespace {

using test::Echo_Script;
using test::Echo_Step;
using test::Fake_Clock;
using test::Scripted_Echo;
using Step = Echo_Step;

// Answers with their cost: the 400 ms of silence are the echo's whole time-out.
const Step Data {40, 3};
// Slow_Data costs 200 ms, so an answer that starts shortly before the 10 s bound ends after it.
const Step Slow_Data {40, 200};
const Step Silence {0, 400};
// A failure costs no time, and the rows expect no pause after it.
const Step Failure {-1, 0};

QList<Step> Repeat(Step s, int n)
{
    // Gives n copies of one step, for scripts that open with a run of misses.
    return QList<Step>(n, s);
}

} // namespace

// Lets the step, the step list and the outcome serve as data columns.
Q_DECLARE_METATYPE(lw::test::Echo_Step)
Q_DECLARE_METATYPE(QList<lw::test::Echo_Step>)
Q_DECLARE_METATYPE(lw::Ping_Outcome)

class TestPingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pingReply()
    {
        // Any positive argument gives Ping_Data; zero and negative arguments both give
        // Ping_No_Data.
        QCOMPARE(PingReply(0), int(Ping_No_Data));
        QCOMPARE(PingReply(1), int(Ping_Data));
        QCOMPARE(PingReply(64), int(Ping_Data));
        QCOMPARE(PingReply(-5), int(Ping_No_Data));
    }

    void messageIndex()
    {
        // The three outcomes map to consecutive indexes in the order Found, Not_Found, Error.
        QCOMPARE(Ping_Message_Index(Ping_Outcome::Found), 69);
        QCOMPARE(Ping_Message_Index(Ping_Outcome::Not_Found), 70);
        QCOMPARE(Ping_Message_Index(Ping_Outcome::Error), 71);
    }

    void outcome_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<QList<Step>>("script");
        QTest::addColumn<Step>("rest");
        QTest::addColumn<Ping_Outcome>("outcome");
        QTest::addColumn<int>("echoes");
        QTest::addColumn<int>("successes");

        // 400 ms of silence plus one 10 ms pause per echo: the 25th echo passes the 10 s bound.
        QTest::newRow("two replies with data") << 1000u << QList<Step>() << Data << Ping_Outcome::Found << 2 << 2;
        QTest::newRow("no reply for 10 s") << 1000u << QList<Step>() << Silence << Ping_Outcome::Not_Found << 25 << 0;
        // Starting 4096 ms before the 32-bit counter wraps, the test still takes 25 echoes, so
        // elapsed time must be counted modulo 2^32.
        QTest::newRow("tick counter wraps during the test")
            << 0xFFFFF000u << QList<Step>() << Silence << Ping_Outcome::Not_Found << 25 << 0;
        // One 13 ms answer and then 25 misses of 410 ms end at 10263 ms: 26 echoes with one
        // success end as Not_Found.
        QTest::newRow("one reply with data, then silence")
            << 1000u << QList<Step>{Data} << Silence << Ping_Outcome::Not_Found << 26 << 1;
        QTest::newRow("replies after a few misses")
            << 1000u << Repeat(Silence, 3) << Data << Ping_Outcome::Found << 5 << 2;
        QTest::newRow("a miss between two replies")
            << 1000u << QList<Step>{Data, Silence} << Data << Ping_Outcome::Found << 3 << 2;
        // 24 misses take 24 × 410 = 9840 ms. The slow answer and its pause then end at 10050 ms,
        // past the bound, and this last answer with data gives Found with one success.
        QTest::newRow("single reply with data is the last one")
            << 1000u << Repeat(Silence, 24) + QList<Step>{Slow_Data} << Silence << Ping_Outcome::Found << 25 << 1;
        // 23 misses and a 13 ms answer end at 9443 ms. Two more misses follow; the second starts
        // at 9853 ms, inside the bound, and ends at 10263 ms without data, giving Not_Found after
        // 26 echoes.
        QTest::newRow("last reply without data")
            << 1000u << Repeat(Silence, 23) + QList<Step>{Data} << Silence << Ping_Outcome::Not_Found << 26 << 1;
        QTest::newRow("error at once") << 1000u << QList<Step>() << Failure << Ping_Outcome::Error << 1 << 0;
        QTest::newRow("error after a reply")
            << 1000u << QList<Step>{Data} << Failure << Ping_Outcome::Error << 2 << 1;
    }

    void outcome()
    {
        QFETCH(quint32, start);
        QFETCH(QList<Step>, script);
        QFETCH(Step, rest);
        QFETCH(Ping_Outcome, outcome);
        QFETCH(int, echoes);
        QFETCH(int, successes);

        Fake_Clock clock(start);
        Echo_Script echo(&clock, script, rest);
        Scripted_Echo client(echo);
        int processed = 0;
        const QString host = QStringLiteral("192.168.0.5");
        // The callback only counts its calls, which the checks below tie to the clock's sleeps.
        const Ping_Test_Result r = Ping_Test(host, client, clock, [&] { ++processed; });

        QCOMPARE(r.Outcome, outcome);
        QCOMPARE(r.Echoes, echoes);
        QCOMPARE(r.Successes, successes);
        QCOMPARE(echo.Hosts.size(), echoes);
        QCOMPARE(r.Error.isEmpty(), outcome != Ping_Outcome::Error);
        for (int i = 0; i < echo.Hosts.size(); ++i) {
            QCOMPARE(echo.Hosts[i], host);
            // Every echo sends the host text itself as a UTF-8 payload, with sequence 0 and a 400
            // ms time-out.
            QCOMPARE(echo.Payloads[i], host.toUtf8());
            QCOMPARE(echo.Sequences[i], 0);
            QCOMPARE(echo.Timeouts[i], 400);
        }
        // One 10 ms pause, with the window system's turn, after every answered echo.
        QCOMPARE(processed, clock.Sleeps);
        // A failing echo gets no pause, so Error rows have one sleep fewer than echoes.
        QCOMPARE(clock.Sleeps, outcome == Ping_Outcome::Error ? echoes - 1 : echoes);
        if (outcome == Ping_Outcome::Not_Found)
            QVERIFY(quint32(clock.Now - start) > Ping_Bound_Ms);
    }

    void hostIsPassedAsTyped()
    {
        Fake_Clock clock(0);
        Echo_Script echo(&clock, {}, Failure);
        Scripted_Echo client(echo);
        const QString host = QStringLiteral(" 192.168.0 .5");
        // The empty callback is never called, because the first echo fails before any pause.
        const Ping_Test_Result r = Ping_Test(host, client, clock, {});
        QCOMPARE(r.Outcome, Ping_Outcome::Error);
        QCOMPARE(echo.Hosts, QStringList{host});
    }
};

QTEST_APPLESS_MAIN(TestPingTest)
#include "tst_ping_test.moc"
