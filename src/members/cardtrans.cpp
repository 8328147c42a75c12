#include "members/cardtrans.h"

#include "core/money.h"
#include "data/anydb.h"
#include "members/member.h"

using namespace Qt::StringLiterals;

namespace {

// Inserts every member of ARecord but TransID into ATableName under a new TransID; stores the key in
// ATransID and returns true on success, leaves ATransID as it was otherwise.
bool InsertWithNewTransID(TAnyDB& ADB, const TOrvBaseEntityInfo& ARecord, const QString& ATableName,
                          int& ATransID) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParams_FromEntifyInfo(ARecord, u"all -TransID"_s);
    const int newTransID = ADB.DoInsert_ReturnNewNextID(ATableName, u"TransID"_s);
    if (newTransID <= 0) return false;
    ATransID = newTransID;
    return true;
}

}  // namespace

TMemberTrans TMemberTrans::OnCard(const TMember& ACard, TMemberTransType AType, const QString& ACashierName,
                                  TDateTime ANow) {
    TMemberTrans trans;
    trans.MemberID = ACard.MemberID;
    trans.CardNo = ACard.CardNo;
    trans.MemberName = ACard.MemberName;
    trans.TransType = AType;
    trans.TransDateTime = ANow;
    // A balance an older file holds beyond the fen is used as it is shown; the guard of the update still
    // compares the stored one.
    trans.OldMoney = RoundMoney(ACard.Balance);
    trans.CashierName = ACashierName;
    return trans;
}

bool TMemberTrans::DB_Insert(TAnyDB& ADB) {
    return InsertWithNewTransID(ADB, *this, u"t_Member_Trans"_s, TransID);
}

bool TPointTrans::DB_Insert(TAnyDB& ADB) {
    return InsertWithNewTransID(ADB, *this, u"t_Point_Trans"_s, TransID);
}
