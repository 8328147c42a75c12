#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "checkout/bill.h"
#include "members/member.h"
#include "packages/packageuse.h"
#include "payments/paymethods.h"
#include "payments/paysplit.h"

class TAnyDB;
class TGoodsList;
class TGoodsOut;
class TMemberLevelList;
class TOrder;
class TPointRules;
class TServiceList;
class TSys;

// What a checkout reads besides its order and its member.
struct TCheckOutSources {
    const TSys& Settings;
    const TGoodsList& Goods;
    const TServiceList& Services;
    const TMemberLevelList& Levels;
    const TPointRules& PointRules;

    // The program's settings, catalogue, levels and point rules.
    static TCheckOutSources Program();
};

// How a confirmed checkout ended.
enum class TCheckOutResult {
    Committed,              // every write went through and was committed
    Failed,                 // a write failed; everything was rolled back
    AlreadyClosed,          // the order had been checked out elsewhere meanwhile; nothing was written
    CardRefused,            // the member's card may not pay (CardRefusal says why); nothing was written
    PackagesUsedElsewhere,  // a package's uses changed at another till meanwhile; read again, nothing written
    PaymentRefused,         // the methods chosen cannot pay (PaymentRefusal says why); nothing was written
};

// One checkout of an open order: prices its lines for a guest or a member, splits the amount due between
// the member's card and cash, builds the receipt and writes the result in one unit of work.
// Money is in yuan; every amount is rounded to the fen once, where it is computed, so that what is stored
// is what is shown and printed.
class TCheckOut {
public:
    TCheckOut(TAnyDB& ADB, const TCheckOutSources& ASources);

    // The order belongs to the open-order list and must outlive the checkout.
    void SetOrder(TOrder& AOrder) { FOrder = &AOrder; }
    TOrder& Order() const { return *FOrder; }
    const TMember& Member() const { return FMember; }
    // The member and their packages as read when the card was presented; false (member unchanged) when the
    // read failed.
    bool LoadMember(int AMemberID);
    // Back to a guest: ID 0, empty texts, balance and points 0, no packages.
    void ClearMember();
    // The member's packages and the uses planned for the service lines.
    const TPackageUses& PackageUses() const { return FPackageUses; }

    // Prices every line from the catalogue (member prices for a member), plans the uses of the member's
    // packages and recomputes the totals; the small change goes back to 0.
    void ComputerMoney1();

    bool IsMember() const { return FMember.MemberID > 0; }
    bool IsGuest() const { return !IsMember(); }
    // Why the member's card may not pay, for the cashier; empty for a guest and a card that may.
    QString CardRefusal() const;
    double PayByMemberCard() const;
    double PayByCash0() const;
    double PayByCash1() const;
    double BackMoney() const;
    int PointByCheckOut() const;

    // The box where the cashier may type the cash the customer handed over, to be told the change.
    static inline const QString CashHandedBox = QStringLiteral("客人付款");
    // Why the text of that box is no amount; empty when it is one or the box is empty.
    static QString CashHandedRefusal(const QString& ACashHanded);
    // The change due for the cash typed into that box, empty until the box holds an amount that covers the
    // cash charged (the cash method's share; nothing is handed over for the others). Shown only: what is
    // stored keeps AcceptMoney as the cash charged and BackMoney 0.
    QString ChangeText(const QString& ACashHanded) const;

    // The shop's payment methods as they are now, for the receipt and the choice.
    bool LoadPayMethods() { return FPayMethods.LoadFromDB(FDB); }
    const TPayMethodList& PayMethods() const { return FPayMethods; }
    // The non-card part split as PayChoice says, or why it cannot be.
    TPaySplit PaySplit() const { return TPaymentSplit::Split(PayByCash1(), PayChoice, FPayMethods); }
    // Why the last confirmation refused the payment, naming the box.
    const TPaySplit& PaymentRefusal() const { return FPaymentRefusal; }

    // The receipt of the current state stamped with the current time, each line ended by CR LF.
    QString GetBill();

    // The writes, in the session's transaction, none committing. The lines keep their discounted price and
    // the commission per unit the catalogue gives now.
    bool DB_UpdateGoodsDiscountPrice();
    bool DB_UpdateServiceDiscountPrice();
    // False when no open order row was changed: the order is gone or was checked out meanwhile.
    bool DB_UpdateOrder(const QString& ABill);
    // The new balance and points under the guard of those read at presentation, so that a recharge or a
    // checkout elsewhere in between is never overwritten.
    bool DB_UpdateMember();
    bool DB_InsertMemberTrans();
    // The methods' shares and the card's, in the till's shift.
    bool DB_InsertPayments();

    // Pays the order now: the order's paid time, the time on its receipt (PaidBill, stored with the order)
    // and the card transaction's are this one moment. Takes the cash charged as received, runs every write
    // (the package uses planned included) and commits them all or none. A card reported lost at another
    // desk since it was presented is refused, and the member is read again to show it; so is a member
    // whose package was used at another desk meanwhile.
    TCheckOutResult Confirm();
    // The receipt the last confirmation stored, to be printed.
    const QString& PaidBill() const { return FPaidBill; }

    double OriginalTotalMoney = 0;
    double CuttedTotalMoney = 0;
    double DiscountedTotalMoney = 0;
    double SmallChange = 0;
    double AcceptMoney = 0;
    // How the part not taken from the card is paid: all in cash unless the cashier chose otherwise.
    TPayChoice PayChoice;

private:
    void PriceGoodsLines();
    void PriceServiceLines();
    // The service lines' money less the units the member's packages pay.
    double ServiceOriginalMoney() const;
    double ServiceDiscountedMoney() const;
    bool IsOrderClosed() const;
    // The member's balance as shown: an older file may hold one beyond the fen. The update's guard compares
    // the stored one.
    double Balance() const;
    // The balance left once the card share is paid.
    double NewBalance() const;
    bool CardLostMeanwhile();

    void AddBill_Header();
    void AddGoodsBill();
    void AddServiceBill();
    void AddSumMoneyBill();
    void AddPackageUsesBill();
    QString BillAt(TDateTime AMoment);
    void AddBill_AddressTel(TDateTime AMoment);
    void AddBill_MoneyLine(const QString& ALabel, int AWidth, bool AAlways, double AValue);
    void AddBill_PaymentLines(const QString& APad, int AWidth);
    // The shares the receipt shows: the split chosen, or the whole in the first method while the choice is
    // still refused.
    TPayShares BillShares() const;
    double CashShare() const;
    int GetMoneyWidth_Sum() const;
    int GetMoneyWidth_Balance() const;
    // A column of figures in the goods or the service section.
    struct TFigureColumn {
        QString Caption;
        int Width;
        TAlignment Align;
    };
    // The narrowest name column that still shows a name: three Chinese characters.
    static constexpr int MinNameWidth = 6;

    // The goods or the service section: one row per line sold, then the section's total, ASumMoney.
    template <class TLines, class TNameOf>
    void AddLinesBill(const TLines& ALines, const QString& ANameCaption, const QString& ASumCaption,
                      double ASumMoney, TNameOf ANameOf);
    // A member's row's amount; a service line's tells the uses a package pays.
    QString MemberLineAmount(const TGoodsOut& ALine) const;
    QString MemberLineAmount(const TServiceOut& ALine) const;
    // The caption row and ARows, each a name, one figure per column and possibly a text below them.
    void AddFiguresTable(std::vector<TFigureColumn>& AColumns, const QString& ANameCaption,
                         const QList<QStringList>& ARows);
    void AddBill_Total(const QString& ALabel, const QString& AAmount);

    TAnyDB& FDB;
    TCheckOutSources FSources;
    TOrder* FOrder = nullptr;
    TMember FMember;
    TPackageUses FPackageUses;
    TBill FBill;
    QString FPaidBill;
    TPayMethodList FPayMethods;
    TPaySplit FPaymentRefusal;
};
