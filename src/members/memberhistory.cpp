/*
 * Opens one member's transaction history and supplies the grid texts for each row. Open builds a
 * select with the member and five transaction kinds as parameters. It then adds four calculated
 * string fields if they are missing, and installs a calc handler that fills them from InOutDesc,
 * Remark, TransDateTimeText and the recharge amounts. The text methods take plain values, so they
 * can be called without a dataset.
 */
#include "members/memberhistory.h"

#include <cmath>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/cardtrans.h"
#include "orders/orderno.h"

using namespace Qt::StringLiterals;

namespace {

QString AcceptPresentText(double AAcceptMoney, double APresentMoney) {
    return Format(u"充%g送%g"_s, {AAcceptMoney, APresentMoney});
}

void AddCalculatedTexts(TDataSet& AQuery) {
    for (const auto& [name, size] : {std::pair{u"Calc_TransDateTime"_s, 20},
                                     {u"Calc_InOutDesc"_s, 50},
                                     {u"Calc_Remark"_s, 100},
                                     {u"Calc_AcceptPresentMoney"_s, 50}}) {
        // Fields are added only when absent, so opening the same dataset again does not add them
        // twice.
        if (!AQuery.FindField(name))
            AQuery.AddField(name, TFieldType::ftString, size, TFieldKind::fkCalculated);
    }
}

}  // namespace

bool TMemberHistory::Open(TAnyDB& ADB, TDataSet& AQuery, int AMemberID, TDateTime ANow) {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(u"Select * from t_Member_Trans"_s);
    // With the MemberID>0 term, an AMemberID of 0 or less lists nothing.
    ADB.AddSqlText(u"where MemberID>0 and MemberID=:MemberID"_s);
    ADB.AddSqlText(
        u"    and (TransType=:TransType1 or TransType=:TransType2 or TransType=:TransType3 "
        "or TransType=:TransType4 or TransType=:TransType5)"_s);
    ADB.AddSqlText(u"order by TransID"_s);
    ADB.AddInParam(u"MemberID"_s, AMemberID);
    ADB.AddInParam(u"TransType1"_s, int(mttRecharge));
    ADB.AddInParam(u"TransType2"_s, int(mttDeduction));
    ADB.AddInParam(u"TransType3"_s, int(mttCheckout));
    ADB.AddInParam(u"TransType4"_s, int(mttCardChange));
    ADB.AddInParam(u"TransType5"_s, int(mttPackageSale));
    // The calculated fields and the handler are added only after the open succeeds. On failure,
    // this call leaves AQuery without them.
    if (!ADB.DoOpen_DataSet(AQuery)) return false;
    AddCalculatedTexts(AQuery);
    // ANow is captured by value, so the day words stay those of the moment Open ran, even when the
    // grid recalculates later.
    AQuery.SetOnCalcFields([ANow](TDataSet& ARow) {
        const auto number = [&ARow](const QString& AName) { return ARow.FieldByName(AName)->AsFloat(); };
        const int type = ARow.FieldByName(u"TransType"_s)->AsInteger();
        ARow.FieldByName(u"Calc_TransDateTime"_s)
            ->SetValue(TransDateTimeText(ARow.FieldByName(u"TransDateTime"_s)->AsDateTime(), ANow));
        ARow.FieldByName(u"Calc_InOutDesc"_s)
            ->SetValue(InOutDesc(type, number(u"InMoney"_s), number(u"OutMoney"_s)));
        ARow.FieldByName(u"Calc_Remark"_s)
            ->SetValue(Remark(type, number(u"AcceptMoney"_s), number(u"PresentMoney"_s),
                              ARow.FieldByName(u"OrderID"_s)->AsInteger(),
                              ARow.FieldByName(u"TransDesc"_s)->AsString()));
        // The recharge pair is shown only when a bonus was given. AcceptMoney 100 with
        // PresentMoney 0 shows nothing; with PresentMoney 10 it shows both amounts.
        const double present = number(u"PresentMoney"_s);
        ARow.FieldByName(u"Calc_AcceptPresentMoney"_s)
            ->SetValue(present != 0 ? AcceptPresentText(number(u"AcceptMoney"_s), present) : QString());
    });
    AQuery.Last();
    return true;
}

QString TMemberHistory::InOutDesc(int ATransType, double AInMoney, double AOutMoney) {
    switch (ATransType) {
        case mttRecharge:
            return Format(u"充值 %g元"_s, {AInMoney});
        case mttDeduction:
            return Format(u"扣款 -%g元"_s, {AOutMoney});
        case mttCheckout:
            // A checkout the member's packages paid whole takes nothing off the card: "0", never "-0".
            return Format(u"消费 %g元"_s, {AOutMoney != 0 ? -AOutMoney : 0.0});
        case mttCardChange:
            return u"换卡补卡"_s;
        case mttPackageSale:
            // A package sale that took no card money shows the off-card payment text instead of an
            // amount.
            return AOutMoney != 0 ? Format(u"购买次卡 %g元"_s, {-AOutMoney}) : u"购买次卡（卡外支付）"_s;
        default:
            return {};
    }
}

QString TMemberHistory::Remark(int ATransType, double AAcceptMoney, double APresentMoney, int AOrderID,
                               const QString& ATransDesc) {
    switch (ATransType) {
        case mttRecharge:
            return AcceptPresentText(AAcceptMoney, APresentMoney);
        case mttDeduction:
            return u"临时扣款"_s;
        case mttCheckout:
            // With an empty ATransDesc, the trimming removes the blank that follows the order
            // number.
            return (Format(u"结账单号%s "_s, {TOrderNo::GetOrderNo_ByID(AOrderID)}) + ATransDesc).trimmed();
        case mttCardChange:
        case mttPackageSale:
            return ATransDesc;
        default:
            return {};
    }
}

QString TMemberHistory::TransDateTimeText(TDateTime AWhen, TDateTime ANow) {
    // Whole dates are compared, because floor drops the time fraction: 23:59 yesterday and 00:01
    // today are one day apart. A future time gives a negative difference and falls through to the
    // full date.
    const double daysAgo = std::floor(ANow) - std::floor(AWhen);
    const QString time = FormatDateTime(u"hh:nn:ss"_s, AWhen);
    if (daysAgo == 0) return u"今天 "_s + time;
    if (daysAgo == 1) return u"昨天 "_s + time;
    if (daysAgo == 2) return u"前天 "_s + time;
    return FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, AWhen);
}
