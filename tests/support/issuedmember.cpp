/*
 * Copies a card description into a TMember, gives it the hash of an empty password, inserts all
 * its fields into t_Member and commits.
 */
#include "support/issuedmember.h"

#include <gtest/gtest.h>

#include "data/anydb.h"
#include "members/memberprocedure.h"

using namespace Qt::StringLiterals;

TMember IssueMember(TAnyDB& ADB, const TIssuedMember& ACard) {
    TMember member;
    member.MemberID = ACard.MemberID;
    member.CardNo = ACard.CardNo;
    member.CardCode = ACard.CardCode;
    member.MemberName = ACard.MemberName;
    member.MemberLevelName = ACard.MemberLevelName;
    member.Balance = ACard.Balance;
    member.Point = ACard.Point;
    member.PwdMD5 = TMemberProcedure::GetPasswordMD5(QString());
    ADB.ClearParamsAndSqlText();
    ADB.AddInParams_FromEntifyInfo(member, u"all"_s);
    // A failed insert or commit fails the test, but the member is still returned and the caller
    // carries on.
    EXPECT_TRUE(ADB.DoInsert(u"t_Member"_s) && ADB.CommitTrans())
        << "cannot issue card " << ACard.CardNo.toStdString() << ": " << ADB.LastError().toStdString();
    return member;
}
