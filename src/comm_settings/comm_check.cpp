/*
 * Checks the communication settings in a fixed order: the KNX device address, then the eight IP
 * and mask octets, then the four gateway octets only when the gateway is enabled. At the first
 * failure it returns a Check_Result carrying the language entry for that field; otherwise it
 * returns Pass.
 */
#include "comm_settings/comm_check.h"

#include "base/text_rules.h"
#include "knx_access/knx_address.h"

namespace lw {

namespace {

constexpr int Lang_ID_Device_Not_Valid = 123;
constexpr int Lang_IP1_Not_Valid = 957;      // 957 to 960 the IP octets, 961 to 964 the mask
constexpr int Lang_Gateway1_Not_Valid = 965; // 965 to 968 the gateway octets

bool Is_Octet(const QString& text)
{
    // A text that cannot be read as an integer becomes -1 and fails, so "", "x" and "256" are all
    // rejected.
    const int value = Read_Integer_Or(text, -1);
    return value >= 0 && value <= 255;
}

} // namespace

Check_Result Controllo_Dati(const ParGen_Values& v)
{
    if (Check_KNX_Address(Strip(v.KNX_ID_DEV), false, false) != 0)
        return Check_Result::Fail(Lang_ID_Device_Not_Valid);

    const QString* octets[] = {&v.PROFINET_IP1, &v.PROFINET_IP2, &v.PROFINET_IP3, &v.PROFINET_IP4,
                               &v.PROFINET_SM1, &v.PROFINET_SM2, &v.PROFINET_SM3, &v.PROFINET_SM4};
    // The failing position picks the entry. The third IP octet, i = 2, fails with
    // Lang_IP1_Not_Valid + 2.
    for (int i = 0; i < 8; ++i) {
        if (!Is_Octet(*octets[i]))
            return Check_Result::Fail(Lang_IP1_Not_Valid + i);
    }
    // With the gateway switched off, its boxes may hold anything.
    if (v.PROFINET_EN_GAT) {
        const QString* gateway[] = {&v.PROFINET_GAT1, &v.PROFINET_GAT2, &v.PROFINET_GAT3, &v.PROFINET_GAT4};
        for (int i = 0; i < 4; ++i) {
            if (!Is_Octet(*gateway[i]))
                return Check_Result::Fail(Lang_Gateway1_Not_Valid + i);
        }
    }
    return Check_Result::Pass();
}

} // namespace lw
