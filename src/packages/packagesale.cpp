/*
 * Sells a catalogue package to a member card. Refusal checks the card, the package and, for a card
 * payment, the balance. SaleTrans builds the card transaction, and PackagesSold turns the package
 * into the member's held packages. Sell writes the transaction, payment rows, new balance and held
 * packages as one unit of work. Receipt prints the result from what Sell filled in. Sell runs
 * Refusal itself, and it stamps each held package with the transaction's TransID only after
 * ATrans.DB_Insert has run.
 */
#include "packages/packagesale.h"

#include <algorithm>

#include "checkout/bill.h"
#include "core/format.h"
#include "core/money.h"
#include "data/anydb.h"
#include "data/unitofwork.h"
#include "members/cardstate.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "model/sys.h"
#include "packages/package.h"
#include "payments/paymethods.h"

using namespace Qt::StringLiterals;

namespace {

TMemberTrans SaleTrans(const TMember& ACard, const TPackage& APackage, TPackageSale::TPayment APayment,
                       const QString& ACashierName, TDateTime ANow) {
    // Only one of OutMoney and AcceptMoney receives the price, chosen by APayment.
    TMemberTrans trans = TMemberTrans::OnCard(ACard, mttPackageSale, ACashierName, ANow);
    const double price = RoundMoney(APackage.Price);
    (APayment == TPackageSale::pyCard ? trans.OutMoney : trans.AcceptMoney) = price;
    // Only OutMoney lowers the balance. With 500 on the card and a price of 300, a card payment
    // leaves 200, while payment by the methods leaves 500.
    trans.NewMoney = RoundMoney(trans.OldMoney - trans.OutMoney);
    trans.TransDesc = u"次卡："_s + APackage.PackageName;
    return trans;
}

}  // namespace

// Checks run in a fixed order and the first failure's message is returned: a card must be given,
// its state must allow use, the package must be saved and give uses, and a card payment must be
// covered.
QString TPackageSale::Refusal(const TMember& ACard, const TPackage& APackage, TPayment APayment) {
    if (ACard.MemberID <= 0 || ACard.CardNo.trimmed().isEmpty()) return u"没有会员卡，不能购买次卡！"_s;
    if (const QString refusal = TCardState::Refusal(ACard); !refusal.isEmpty()) return refusal;
    if (APackage.PackageID <= 0 || APackage.TotalUses() <= 0) return u"请选择一种次卡！"_s;
    // Both sides are rounded to money first, so a balance that equals the price to the fen is
    // enough.
    if (APayment == pyCard && RoundMoney(APackage.Price) > RoundMoney(ACard.Balance))
        return Format(u"卡内余额不足：次卡价格%s元，卡内余额%s元。"_s,
                      {MoneyText(APackage.Price), MoneyText(RoundMoney(ACard.Balance))});
    return {};
}

QList<THeldPackage> TPackageSale::PackagesSold(const TMember& ACard, const TPackage& APackage,
                                               TDateTime ANow) {
    // held is a template: member, name, price per use and start date are set once and copied on
    // each append, and only the services and uses change per copy.
    THeldPackage held;
    held.MemberID = ACard.MemberID;
    held.PackageName = APackage.PackageName;
    held.PricePerUse = APackage.PricePerUse();
    held.BeginDateTime = DateOf(ANow);
    // The sale day counts as day one, so 30 valid days sold on the 1st end on the 30th. With
    // ValidDays 0, EndDateTime is not set.
    if (APackage.ValidDays > 0) held.EndDateTime = DateOf(ANow) + APackage.ValidDays - 1;
    QList<THeldPackage> sold;
    // A shared package gives a single held package that lists every service and carries
    // SharedUses.
    if (APackage.IsShared()) {
        for (const TPackageItem& item : APackage.Items) held.ServiceNames << item.ServiceName;
        held.UsesBought = held.UsesLeft = APackage.SharedUses;
        sold << held;
        return sold;
    }
    // Each item becomes its own held package with its own count. A package without items gives an
    // empty list.
    for (const TPackageItem& item : APackage.Items) {
        held.ServiceNames = QStringList{item.ServiceName};
        held.UsesBought = held.UsesLeft = item.Uses;
        sold << held;
    }
    return sold;
}

bool TPackageSale::Sell(TAnyDB& ADB, const TMember& ACard, const TPackage& APackage, TPayment APayment,
                        const QString& ACashierName, TDateTime ANow, TMemberTrans& ATrans,
                        QList<THeldPackage>& AHeld, const TPayIn& APayIn) {
    // On refusal, nothing is written, and ATrans and AHeld are left untouched.
    if (!Refusal(ACard, APackage, APayment).isEmpty()) return false;
    ATrans = SaleTrans(ACard, APackage, APayment, ACashierName, ANow);
    AHeld = PackagesSold(ACard, APackage, ANow);
    // When the caller gives no shares, the whole AcceptMoney counts as cash.
    const TPayShares shares =
        APayIn.Shares.isEmpty() ? TPaymentSplit::InCash(ATrans.AcceptMoney) : APayIn.Shares;
    // Shares that do not add up to the price would lose or invent money in the drawer's count.
    bool written =
        TPaymentSplit::Sum(shares) == ATrans.AcceptMoney && ATrans.DB_Insert(ADB) &&
        TPayments::Insert(ADB, {TPayKind::PackageSale, 0, ATrans.TransID, APayIn.ShiftID, ACashierName, ANow},
                          shares, ATrans.OutMoney) &&
        TMember::T_UpdateBalance(ADB, ACard.MemberID, ATrans.NewMoney, ACard.Balance);
    // Held packages go in after the transaction so that they carry its TransID. Once written is
    // false, the && skips the remaining inserts.
    for (THeldPackage& held : AHeld) {
        held.SaleTransID = ATrans.TransID;
        written = written && held.DB_Insert(ADB);
    }
    // written decides whether EndUnitOfWork keeps or drops everything written above.
    return EndUnitOfWork(ADB, written);
}

QString TPackageSale::Receipt(const TSys& ASettings, const TMemberTrans& ATrans,
                              const QList<THeldPackage>& AHeld, const TPayShares& AShares,
                              const TPayMethodList& AMethods) {
    TBill bill;
    // The configured width is raised to at least MinPaperWidth.
    bill.PaperWidth = std::max(ASettings.PaperWidth, TSys::MinPaperWidth);
    bill.AddSpaceLines(ASettings.PaperTop);
    bill.AddCenter(ASettings.ClubName + u"欢迎您"_s);
    bill.AddSpaceLine();
    bill.AddLeft(Format(u"会员卡号:%s"_s, {ATrans.CardNo}));
    bill.AddLeft(Format(u"会员姓名:%s"_s, {ATrans.MemberName}));
    bill.AddSpliteLine(u'-');
    bill.AddLeft(u"购买"_s + ATrans.TransDesc);
    for (const THeldPackage& held : AHeld) {
        bill.AddLeft(Format(u"%s %d次"_s, {held.ServicesText(), held.UsesBought}));
        bill.AddRight(u"有效期："_s + held.ValidityText());
    }
    bill.AddSpliteLine(u'=');
    // A card sale is recognised by OutMoney > 0. The price shown is the sum of both fields, since
    // only one of them holds it.
    const bool byCard = ATrans.OutMoney > 0;
    bill.AddLeft(Format(u"次卡价格：￥%s"_s, {MoneyText(ATrans.OutMoney + ATrans.AcceptMoney)}));
    if (byCard) {
        bill.AddLeft(u"支付方式：会员卡"_s);
        bill.AddLeft(Format(u"上次余额：￥%s"_s, {MoneyText(ATrans.OldMoney)}));
        bill.AddLeft(Format(u"结存余额：￥%s"_s, {MoneyText(ATrans.NewMoney)}));
    }
    // Each method's share is printed, followed by its reference number when it has one.
    for (const TPayShare& share : AShares) {
        bill.AddLeft(Format(u"%s支付：￥%s"_s, {AMethods.NameOf(share.MethodID), MoneyText(share.Amount)}));
        if (!share.RefNo.isEmpty()) bill.AddLeft(u"  单号："_s + share.RefNo);
    }
    bill.AddSpliteLine(u'=');
    bill.AddLeft(Format(u"收银员：%s"_s, {ATrans.CashierName}));
    bill.AddSpaceLine();
    bill.AddCenter(u"*谢谢您的光临*"_s);
    bill.AddLeft(u"地址："_s + ASettings.ClubAddr);
    bill.AddLeft(u"电话："_s + ASettings.ClubTel);
    bill.AddLeft(FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, ATrans.TransDateTime));
    bill.AddSpaceLines(ASettings.PaperBottom);
    return bill.Text();
}
