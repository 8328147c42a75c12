#pragma once

#include <QString>

#include "checkout/bill.h"
#include "members/member.h"

class TAnyDB;
class TGoodsList;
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
    Committed,      // every write went through and was committed
    Failed,         // a write failed; everything was rolled back
    AlreadyClosed,  // the order had been checked out elsewhere meanwhile; nothing was written
    CardRefused,    // the member's card may not pay (CardRefusal says why); nothing was written
};

// One checkout of an open order: prices its lines for a guest or a member, splits the amount due between
// the member's card and cash, builds the receipt and writes the result in one unit of work.
// Money is in yuan and never rounded except where it is shown.
class TCheckOut {
public:
    TCheckOut(TAnyDB& ADB, const TCheckOutSources& ASources);

    // The order belongs to the open-order list and must outlive the checkout.
    void SetOrder(TOrder& AOrder) { FOrder = &AOrder; }
    TOrder& Order() const { return *FOrder; }
    const TMember& Member() const { return FMember; }
    // The member as read when the card was presented; false (member unchanged) when the read failed.
    bool LoadMember(int AMemberID);
    // Back to a guest: ID 0, empty texts, balance and points 0.
    void ClearMember() { FMember = TMember(); }

    // Prices every line from the catalogue (member prices for a member) and recomputes the totals; the
    // small change goes back to 0.
    void ComputerMoney1();

    bool IsMember() const { return FMember.MemberID > 0; }
    bool IsGuest() const { return !IsMember(); }
    // Why the member's card may not pay, for the cashier; empty for a guest and a card that may.
    QString CardRefusal() const;
    double PayByMemberCard() const;
    double PayByCash0() const { return DiscountedTotalMoney - PayByMemberCard(); }
    double PayByCash1() const { return PayByCash0() - SmallChange; }
    double BackMoney() const { return AcceptMoney - PayByCash1(); }
    int PointByCheckOut() const;

    // The receipt of the current state, each line ended by CR LF.
    QString GetBill();

    // The writes, in the session's transaction, none committing.
    bool DB_UpdateGoodsDiscountPrice();
    bool DB_UpdateServiceDiscountPrice();
    // False when no open order row was changed: the order is gone or was checked out meanwhile.
    bool DB_UpdateOrder(const QString& ABill);
    // The new balance and points under the guard of those read at presentation, so that a recharge or a
    // checkout elsewhere in between is never overwritten.
    bool DB_UpdateMember();
    bool DB_InsertMemberTrans();

    // Takes the cash charged as received, runs every write and commits them all or none. ABill is the
    // receipt the cashier saw; it is stored with the order. A card reported lost at another desk since it
    // was presented is refused, and the member is read again to show it.
    TCheckOutResult Confirm(const QString& ABill);

    double OriginalTotalMoney = 0;
    double CuttedTotalMoney = 0;
    double DiscountedTotalMoney = 0;
    double SmallChange = 0;
    double AcceptMoney = 0;

private:
    void PriceGoodsLines();
    void PriceServiceLines();
    bool IsOrderClosed() const;
    bool CardLostMeanwhile();

    void AddBill_Header();
    void AddGoodsBill();
    void AddServiceBill();
    void AddSumMoneyBill();
    void AddBill_AddressTel();
    void AddBill_MoneyLine(const QString& ALabel, int AWidth, bool AAlways, double AValue);
    int GetMoneyWidth_Sum() const;
    int GetMoneyWidth_Balance() const;
    // The goods or the service section: one row per line sold, then the section's total.
    template <class TLines, class TNameOf>
    void AddLinesBill(const TLines& ALines, const QString& ANameCaption, const QString& ASumCaption,
                      TNameOf ANameOf);

    TAnyDB& FDB;
    TCheckOutSources FSources;
    TOrder* FOrder = nullptr;
    TMember FMember;
    TBill FBill;
};
