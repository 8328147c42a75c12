#pragma once

#include <QString>
#include <QStringList>

class TAnyDB;

// Shared procedures of the member cards.
class TMemberProcedure {
public:
    // The stored digest of a consumption password: 32 upper-case hexadecimal digits. Existing databases
    // hold digests made by exactly this rule, so it stays as it is, although it reads only part of its
    // input (see the .cpp).
    static QString GetPasswordMD5(const QString& APwd);
    // The ID for a new card: above every member's and above every member ID that orders still carry, so a
    // deleted member's number is not given again. 0 when the IDs are used up.
    static int GetNextMemberID(TAnyDB& ADB);
    // The member levels' names, the one with the highest service rate (the smallest discount) first: a new
    // card starts on it.
    static QStringList MemberLevelNames(TAnyDB& ADB);
    // The card numbers of the members of level AMemberLevelName (its name in any letter case, as members
    // find their level), in card-number order; empty when there are none or the database refused.
    static QStringList GetMemberCardNosByMemberLevelName(TAnyDB& ADB, const QString& AMemberLevelName);
};
