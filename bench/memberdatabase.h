// The member database of the benchmarks: 100 000 members with Chinese names, card numbers and codes,
// levels and remarks, made and filled once per run and shared by every benchmark of that run.

#pragma once

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <random>
#include <type_traits>
#include <vector>

#include "benchdatabase.h"
#include "core/ansi.h"
#include "core/datetime.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"

constexpr int MemberCount = 100'000;
constexpr int MembersPerCommit = 10'000;
constexpr std::mt19937::result_type MemberSeed = 20240611;

// A hundred common surnames, each given to 1 % of the members; no given name or other searched column
// holds one of them, so a search for a surname finds exactly its members.
constexpr char16_t Surnames[] =
    u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈"
    u"姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤";
constexpr int SurnameCount = int(std::size(Surnames)) - 1;
static_assert(SurnameCount == 100);
constexpr char16_t GivenNameCharacters[] =
    u"丽美婷静敏燕娟艳芳玲秀霞红琳雪慧佳欣怡倩颖晶洁萍莉璐瑶蕾薇梅兰月春晓云娜妍悦彤琪";
constexpr int GivenNameCharacterCount = int(std::size(GivenNameCharacters)) - 1;

inline QVariant TextBlob(const QString& AText) {
    return QVariant::fromValue(TFbBlobValue{Ansi::Encode(AText), true});
}

// AValue in decimal, padded with zeros to AWidth digits.
inline QString Digits(int AValue, int AWidth) {
    return QString::number(AValue).rightJustified(AWidth, u'0');
}

inline QString CardNoOf(int AMemberID) {
    return Digits(AMemberID, 6);
}

inline QString CardCodeOf(int AMemberID) {
    return u'C' + Digits(AMemberID, 9);
}

// A surname and one or two characters; 7 is prime to the number of surnames, so each gets 1 % exactly.
inline QString MemberNameOf(int AMemberID) {
    QString name{QChar(Surnames[AMemberID * 7 % SurnameCount])};
    name += QChar(GivenNameCharacters[AMemberID / SurnameCount % GivenNameCharacterCount]);
    if (AMemberID % 3 != 0) name += QChar(GivenNameCharacters[AMemberID / 7 % GivenNameCharacterCount]);
    return name;
}

// Most members are ordinary ones, a few silver or VIP.
inline QString MemberLevelOf(int AMemberID) {
    using namespace Qt::StringLiterals;
    const int rank = AMemberID % 10;
    return rank < 7 ? u"普通会员"_s : rank < 9 ? u"银卡会员"_s : u"VIP会员"_s;
}

inline double StartingBalance(int AMemberID) {
    return (AMemberID % 2000) * 0.5;
}

// Every so many members hold a card limited to a year long past, or a lost one: neither may pay.
constexpr int TimeLimitedEvery = 7;
constexpr int LostEvery = 97;

// One row of t_Member, in the order of the insert's placeholders.
inline QVariantList MemberRow(int AMemberID) {
    using namespace Qt::StringLiterals;
    const QString cardNo = CardNoOf(AMemberID);
    const TDateTime joined = EncodeDateTime(2015, 1, 1) + AMemberID % 3000;
    return {
        AMemberID,
        CardCodeOf(AMemberID),
        cardNo,
        MemberNameOf(AMemberID),
        MemberLevelOf(AMemberID),
        u"139"_s + Digits(AMemberID, 8),
        u"身份证"_s,
        u"44010619"_s + Digits(AMemberID, 10),
        VarFromDateTime(EncodeDateTime(1960 + AMemberID % 45, 1 + AMemberID % 12, 1 + AMemberID % 28)),
        AMemberID % 4 == 0
            ? TextBlob(u"喜欢法式美甲，第%1次到店。对指甲油过敏，请用温和卸甲水。"_s.arg(AMemberID % 30))
            : QVariant(),
        QString::fromLatin1(QCryptographicHash::hash(cardNo.toLatin1(), QCryptographicHash::Md5).toHex()),
        AMemberID % TimeLimitedEvery == 0,
        VarFromDateTime(joined),
        VarFromDateTime(joined + 365),
        AMemberID % 500 * 3.0,
        StartingBalance(AMemberID),
        AMemberID % 5000,
        AMemberID % 10 == 0 ? TextBlob(u"由旧卡%1转入"_s.arg(AMemberID)) : QVariant(),
        VarFromDateTime(joined + 0.4375),
        u"001"_s,
        AMemberID % LostEvery == 0,
    };
}

inline const QString InsertMemberSql = QStringLiteral(
    "insert into t_Member (MemberID, CardCode, CardNo, MemberName, MemberLevelName, MobileNumber,"
    " IdentityCardType, IdentityCardNumber, MemberBirth, MemberRemarks, PwdMD5, IsTimeLimited, BeginDateTime,"
    " DeadDateTime, ConsumedMoney, Balance, Point, SysRemarks, AppendDateTime, AppendEmp, IsLost)"
    " values (:MemberID, :CardCode, :CardNo, :MemberName, :MemberLevelName, :MobileNumber, :IdentityCardType,"
    " :IdentityCardNumber, :MemberBirth, :MemberRemarks, :PwdMD5, :IsTimeLimited, :BeginDateTime,"
    " :DeadDateTime, :ConsumedMoney, :Balance, :Point, :SysRemarks, :AppendDateTime, :AppendEmp, :IsLost)");

// A delivered database with MemberCount members. The raw benchmarks use the session's own attachment and
// transaction.
class TMemberDatabase : public TBenchDatabase {
public:
    TMemberDatabase() : TBenchDatabase(QStringLiteral("members.dat")) { InsertMembers(); }

    // The balance a member has now; every update keeps it current so that the old-value guard matches.
    double& Balance(int AMemberID) { return FBalances[size_t(AMemberID)]; }

private:
    void InsertMembers() {
        QElapsedTimer timer;
        timer.start();
        FBalances.assign(MemberCount + 1, 0);
        try {
            TFbStatement insert(Dm().IBDatabase1, Dm().IBTransaction1, InsertMemberSql);
            for (int id = 1; id <= MemberCount; ++id) {
                insert.Execute(Dm().IBTransaction1, MemberRow(id));
                FBalances[size_t(id)] = StartingBalance(id);
                if (id % MembersPerCommit == 0) Dm().IBTransaction1.CommitRetaining();
            }
        } catch (const TFbError& e) {
            qFatal("Cannot insert the members: %s", qPrintable(e.Message()));
        }
        std::fprintf(stderr, "%d members inserted in %.1f s\n", MemberCount, double(timer.elapsed()) / 1000);
    }

    std::vector<double> FBalances;
};

// The same pseudo-random members, in the same order, for every benchmark.
class TMemberPicker {
public:
    int Next() { return FDistribution(FEngine); }
    // The next whose card may pay at a checkout.
    int NextThatMayPay() {
        int memberID = Next();
        while (memberID % TimeLimitedEvery == 0 || memberID % LostEvery == 0) memberID = Next();
        return memberID;
    }

private:
    std::mt19937 FEngine{MemberSeed};
    std::uniform_int_distribution<int> FDistribution{1, MemberCount};
};

// Real time: the server runs in this process and its waits, such as a commit's for the disk, are part of
// what the counter feels.
template <class... TArgs>
void RegisterMemberBenchmark(const char* AName,
                             void (*ABenchmark)(benchmark::State&, TMemberDatabase&, TArgs...),
                             TMemberDatabase& ADatabase, std::type_identity_t<TArgs>... AArgs) {
    benchmark::RegisterBenchmark(AName, ABenchmark, std::ref(ADatabase), AArgs...)->UseRealTime();
}
