#include "members/memberprocedure.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>

#include "data/anydb.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray Utf16LittleEndian(const QString& AText) {
    QByteArray bytes(AText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(AText.utf16(), AText.size(), bytes.data());
    return bytes;
}

// MD5 of a text of N UTF-16 units as the stored digests were made: the message is N bytes, not 2N, and
// its 64-byte pieces are read from the text's bytes 128 apart (piece j from byte 128·j).
QString LegacyDigest(const QString& AText) {
    const QByteArray bytes = Utf16LittleEndian(AText);
    const qsizetype messageLength = AText.size();
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (qsizetype start = 0; start < messageLength; start += 64) {
        md5.addData(
            QByteArrayView(bytes.constData() + 2 * start, std::min<qsizetype>(64, messageLength - start)));
    }
    return QString::fromLatin1(md5.result().toHex()).toUpper();
}

}  // namespace

QString TMemberProcedure::GetPasswordMD5(const QString& APwd) {
    return LegacyDigest(u"mondo林"_s + LegacyDigest(APwd) + u"t木olav"_s);
}

int TMemberProcedure::GetNextMemberID(TAnyDB& ADB) {
    const int afterMembers = ADB.GetNextKeyID(u"t_Member"_s, u"MemberID"_s);
    const int afterOrders = ADB.GetNextKeyID(u"t_Order"_s, u"MemberID"_s);
    // 0 means used up: falling back to 1 would give a card the number of one already issued.
    if (afterMembers <= 0 || afterOrders <= 0) return 0;
    return std::max(afterMembers, afterOrders);
}

QStringList TMemberProcedure::MemberLevelNames(TAnyDB& ADB) {
    return ADB.DoSelect_StringList(
        u"select MemberLevelName,ServiceDiscount1 from t_Member_Level ORDER BY ServiceDiscount1 DESC"_s);
}

QStringList TMemberProcedure::GetMemberCardNosByMemberLevelName(TAnyDB& ADB,
                                                                const QString& AMemberLevelName) {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(
        u"select CardNo from t_Member where upper(MemberLevelName)=upper(:MemberLevelName) ORDER BY CardNo"_s);
    ADB.AddInParam(u"MemberLevelName"_s, AMemberLevelName);
    QStringList cardNos;
    ADB.DoSelect_Strings({}, cardNos);
    return cardNos;
}
