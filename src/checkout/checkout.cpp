#include "checkout/checkout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "appointments/appointmentbook.h"
#include "checkout/memberprice.h"
#include "checkout/smallchange.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/money.h"
#include "core/typednumber.h"
#include "data/anydb.h"
#include "members/cardstate.h"
#include "members/cardtrans.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "orders/orderno.h"
#include "payments/payments.h"

using namespace Qt::StringLiterals;

namespace {

// 0.50 for a part of a unit, 2 for whole ones.
QString Quantity(double AQty) {
    return AQty == std::trunc(AQty) ? NumberText(AQty) : MoneyText(AQty);
}

// The technician's commission on one unit of a line as the catalogue has it now, which the line keeps once
// paid; none for an item that has left the catalogue.
std::optional<double> UnitCommission(const TCheckOutSources& ASources, const TGoodsOut& ALine) {
    const TGoods* goods = ASources.Goods.FindGoodsByName(ALine.GoodsName);
    return goods ? std::optional(goods->Commission) : std::nullopt;
}

std::optional<double> UnitCommission(const TCheckOutSources& ASources, const TServiceOut& ALine) {
    const TService* service = ASources.Services.FindServiceByName(ALine.ServiceName);
    return service ? std::optional(service->UnitCommission(ALine.DianZhong, ALine.JiaBang)) : std::nullopt;
}

// Writes what each line was sold at: its discounted price and its commission per unit. Only an error of the
// session fails: a line deleted meanwhile changes no row and is no reason to refuse the sale.
template <class TLines>
bool UpdatePaidLines(TAnyDB& ADB, const QString& ATable, const TLines& ALines,
                     const TCheckOutSources& ASources) {
    for (const auto& line : ALines) {
        const std::optional<double> commission = UnitCommission(ASources, *line);
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"DISCOUNTEDOUTPRICE"_s, line->DiscountedOutPrice);
        ADB.AddInParam(u"UNITCOMMISSION"_s, commission ? QVariant(*commission) : QVariant());
        ADB.DoUpdate(ATable, u"OutID"_s, line->OutID);
        if (!ADB.LastError().isEmpty()) return false;
    }
    return true;
}

}  // namespace

TCheckOutSources TCheckOutSources::Program() {
    return {*Sys, *GoodsList, *ServiceList, *MemberLevelList, *::PointRules};
}

TCheckOut::TCheckOut(TAnyDB& ADB, const TCheckOutSources& ASources) : FDB(ADB), FSources(ASources) {}

bool TCheckOut::LoadMember(int AMemberID) {
    TMember member;
    TPackageUses packages;
    if (!member.LoadByMemberID(FDB, AMemberID) || !packages.Load(FDB, AMemberID)) return false;
    FMember = member;
    FPackageUses = packages;
    return true;
}

void TCheckOut::ClearMember() {
    FMember = TMember();
    FPackageUses.Clear();
}

void TCheckOut::ComputerMoney1() {
    PriceGoodsLines();
    PriceServiceLines();
    FPackageUses.Plan(FOrder->ServiceOutList(), TClock::Now());
    const TGoodsOutList& goods = FOrder->GoodsOutList();
    OriginalTotalMoney = RoundMoney(goods.OriginalSumMoney() + ServiceOriginalMoney());
    DiscountedTotalMoney = RoundMoney(goods.DiscountedSumMoney() + ServiceDiscountedMoney());
    CuttedTotalMoney = RoundMoney(OriginalTotalMoney - DiscountedTotalMoney);
    SmallChange = 0;
}

// A line whose item left the catalogue keeps the prices it was sold at. Prices are sold at the fen: a
// member's rate, or an older catalogue, may give more decimals.
void TCheckOut::PriceGoodsLines() {
    for (const auto& line : FOrder->GoodsOutList()) {
        const TGoods* goods = FSources.Goods.FindGoodsByName(line->GoodsName);
        if (!goods) continue;
        line->OriginalOutPrice = line->DiscountedOutPrice = RoundMoney(goods->OutPrice);
        if (IsMember())
            line->DiscountedOutPrice = RoundMoney(
                TMemberPrice::GetGoodsMemberPrice(FSources.Goods, FSources.Levels, line->GoodsName,
                                                  goods->GoodsType, FMember.MemberLevelName, true));
    }
}

void TCheckOut::PriceServiceLines() {
    for (const auto& line : FOrder->ServiceOutList()) {
        const TService* service = FSources.Services.FindServiceByName(line->ServiceName);
        if (line->OutQty <= 0 || !service) continue;
        line->OriginalOutPrice = line->DiscountedOutPrice = RoundMoney(service->ServicePrice);
        if (IsMember())
            line->DiscountedOutPrice = RoundMoney(
                TMemberPrice::GetServiceMemberPrice(FSources.Services, FSources.Levels, line->ServiceName,
                                                    service->ServiceType, FMember.MemberLevelName, true));
    }
}

double TCheckOut::ServiceOriginalMoney() const {
    return RoundMoney(FOrder->ServiceOutList().OriginalSumMoney() - FPackageUses.OriginalMoney());
}

double TCheckOut::ServiceDiscountedMoney() const {
    return RoundMoney(FOrder->ServiceOutList().DiscountedSumMoney() - FPackageUses.DiscountedMoney());
}

// The card pays what the settings let it pay, at most its balance; the rest is cash. A balance below 0 is
// settled by the cash as well.
double TCheckOut::PayByMemberCard() const {
    if (IsGuest()) return 0;
    const TSys& settings = FSources.Settings;
    double eligible = 0;
    if (settings.AllowDeductServiceMoney && settings.AllowDeductGoodsMoney)
        eligible = DiscountedTotalMoney;
    else if (settings.AllowDeductServiceMoney)
        eligible = ServiceDiscountedMoney();
    else if (settings.AllowDeductGoodsMoney)
        eligible = FOrder->GoodsOutList().DiscountedSumMoney();
    else
        return 0;
    return eligible >= Balance() ? Balance() : eligible;
}

double TCheckOut::PayByCash0() const {
    return RoundMoney(DiscountedTotalMoney - PayByMemberCard());
}

double TCheckOut::PayByCash1() const {
    return RoundMoney(PayByCash0() - SmallChange);
}

double TCheckOut::BackMoney() const {
    return RoundMoney(AcceptMoney - PayByCash1());
}

double TCheckOut::Balance() const {
    return RoundMoney(FMember.Balance);
}

double TCheckOut::NewBalance() const {
    return RoundMoney(Balance() - PayByMemberCard());
}

QString TCheckOut::CashHandedRefusal(const QString& ACashHanded) {
    if (ACashHanded.trimmed().isEmpty()) return {};
    return ReadTypedAmount(ACashHanded, CashHandedBox, TSmallChange::MaxMoney).Error;
}

QString TCheckOut::ChangeText(const QString& ACashHanded) const {
    const TTypedNumber handed = ReadTypedAmount(ACashHanded, CashHandedBox, TSmallChange::MaxMoney);
    const double cash = CashShare();
    if (!handed.Accepted() || cash <= 0 || handed.Value < cash) return {};
    return MoneyText(RoundMoney(handed.Value - cash));
}

QString TCheckOut::CardRefusal() const {
    return IsMember() ? TCardState::Refusal(FMember) : QString();
}

int TCheckOut::PointByCheckOut() const {
    return IsMember() ? FSources.PointRules.GetPointByCheckout(DiscountedTotalMoney) : 0;
}

QString TCheckOut::GetBill() {
    return BillAt(TClock::Now());
}

QString TCheckOut::BillAt(TDateTime AMoment) {
    const TSys& settings = FSources.Settings;
    FBill.Clear();
    FBill.PaperWidth = std::max(settings.PaperWidth, TSys::MinPaperWidth);
    FBill.AddSpaceLines(settings.PaperTop);
    AddBill_Header();
    AddGoodsBill();
    AddServiceBill();
    AddSumMoneyBill();
    AddPackageUsesBill();
    FBill.AddLeft(Format(u"收银员：%s"_s, {settings.CashierName}));
    FBill.AddSpaceLine();
    AddBill_AddressTel(AMoment);
    FBill.AddSpaceLines(settings.PaperBottom);
    return FBill.Text();
}

void TCheckOut::AddBill_Header() {
    FBill.AddCenter(FSources.Settings.ClubName + u"欢迎您"_s);
    FBill.AddSpaceLine();
    FBill.AddLeft(Format(u"小票号：%s"_s, {TOrderNo::GetOrderNo_ByID(FOrder->OrderID)}));
    if (IsMember()) {
        FBill.AddLeft(Format(u"会员卡号:%s"_s, {FMember.CardNo}));
        FBill.AddLeft(Format(u"会员姓名:%s"_s, {FMember.MemberName}));
        FBill.AddLeft(Format(u"会员级别:%s"_s, {FMember.MemberLevelName}));
    }
    FBill.AddSpliteLine(u'-');
}

void TCheckOut::AddGoodsBill() {
    AddLinesBill(FOrder->GoodsOutList(), u"商品名称"_s, u"商品费合计"_s,
                 FOrder->GoodsOutList().DiscountedSumMoney(),
                 [](const TGoodsOut& ALine) { return ALine.GoodsName; });
}

void TCheckOut::AddServiceBill() {
    AddLinesBill(FOrder->ServiceOutList(), u"服务项目"_s, u"服务费合计"_s, ServiceDiscountedMoney(),
                 [](const TServiceOut& ALine) { return ALine.ServiceName; });
}

// The uses the member's packages give on this receipt, and the uses they have left.
void TCheckOut::AddPackageUsesBill() {
    const QStringList lines = FPackageUses.BillLines();
    if (lines.isEmpty()) return;
    FBill.AddLeft(u"次卡消费："_s);
    for (const QString& line : lines) FBill.AddLeft(line);
    FBill.AddSpliteLine(u'=');
}

// A guest's rows show the one price and the amount; a member's show both prices, and the amount on a line
// of its own, less the units a package pays ("用次卡").
template <class TLines, class TNameOf>
void TCheckOut::AddLinesBill(const TLines& ALines, const QString& ANameCaption, const QString& ASumCaption,
                             double ASumMoney, TNameOf ANameOf) {
    if (ALines.SumQty() <= 0) return;
    std::vector<TFigureColumn> columns =
        IsGuest() ? std::vector<TFigureColumn>{{u"单价"_s, 6, TAlignment::taRightJustify},
                                               {u"数量"_s, 4, TAlignment::taCenter},
                                               {u"金额"_s, 6, TAlignment::taRightJustify}}
                  : std::vector<TFigureColumn>{{u"原价"_s, 6, TAlignment::taRightJustify},
                                               {u"会员价"_s, 7, TAlignment::taRightJustify},
                                               {u"数量"_s, 5, TAlignment::taRightJustify}};
    QList<QStringList> rows;
    for (const auto& line : ALines) {
        if (line->OutQty <= 0) continue;
        if (IsGuest())
            rows << QStringList{ANameOf(*line), MoneyText(line->OriginalOutPrice), Quantity(line->OutQty),
                                MoneyText(line->OriginalOutPrice * line->OutQty)};
        else
            rows << QStringList{ANameOf(*line), MoneyText(line->OriginalOutPrice),
                                MoneyText(line->DiscountedOutPrice), Quantity(line->OutQty),
                                MemberLineAmount(*line)};
    }
    AddFiguresTable(columns, ANameCaption, rows);
    AddBill_Total(IsGuest() ? ASumCaption : ASumCaption + u"(折后)"_s, Format(u"￥%.2f"_s, {ASumMoney}));
    FBill.AddSpliteLine(u'=');
}

QString TCheckOut::MemberLineAmount(const TGoodsOut& ALine) const {
    return Format(u"￥%.2f"_s, {ALine.DiscountedOutPrice * ALine.OutQty});
}

QString TCheckOut::MemberLineAmount(const TServiceOut& ALine) const {
    const int uses = FPackageUses.UsesOf(ALine);
    const QString amount = Format(u"￥%.2f"_s, {ALine.DiscountedOutPrice * (ALine.OutQty - uses)});
    return uses > 0 ? Format(u"用次卡%d次 %s"_s, {uses, amount}) : amount;
}

// A column grows to hold its widest figure with a blank before it, so that no figure is cut or runs into
// its neighbour; the name column takes what is left, and when that is too little for a name, each name
// goes on a line of its own above its figures. A text past the columns (a member's amount) is added on a
// line of its own at the right.
void TCheckOut::AddFiguresTable(std::vector<TFigureColumn>& AColumns, const QString& ANameCaption,
                                const QList<QStringList>& ARows) {
    int figuresWidth = 0;
    for (size_t i = 0; i < AColumns.size(); ++i) {
        int widest = 0;
        for (const QStringList& row : ARows) widest = std::max(widest, TBill::Width(row[i + 1]));
        if (widest > AColumns[i].Width) AColumns[i].Width = widest + 1;
        figuresWidth += AColumns[i].Width;
    }
    const bool namesApart = FBill.PaperWidth - figuresWidth < MinNameWidth;
    TLineBlocks blocks;
    blocks.AddBlock(QString(), 0, TAlignment::taLeftJustify);
    for (const TFigureColumn& column : AColumns) blocks.AddBlock(column.Caption, column.Width, column.Align);
    const auto addRow = [&](const QString& AName) {
        if (namesApart) FBill.AddLeft(TBill::CutToWidth(AName, FBill.PaperWidth));
        blocks.SetBlockText(0, namesApart ? QString() : AName);
        FBill.AddBlocks(blocks);
    };
    addRow(ANameCaption);
    for (const QStringList& row : ARows) {
        for (int i = 1; i <= int(AColumns.size()); ++i) blocks.SetBlockText(i, row[i]);
        addRow(row[0]);
        if (row.size() > int(AColumns.size()) + 1) FBill.AddRight(row.last());
    }
}

// The label with the amount at the right edge, or the amount on a line of its own when both do not fit.
void TCheckOut::AddBill_Total(const QString& ALabel, const QString& AAmount) {
    if (TBill::Width(ALabel) + TBill::Width(AAmount) > FBill.PaperWidth) {
        FBill.AddLeft(ALabel);
        FBill.AddRight(AAmount);
        return;
    }
    TLineBlocks total;
    total.AddBlock(ALabel, -1, TAlignment::taLeftJustify);
    total.AddBlock(AAmount, 0, TAlignment::taRightJustify);
    FBill.AddBlocks(total);
}

// The member's labels carry two more blanks before "￥" than the guest's.
void TCheckOut::AddSumMoneyBill() {
    const int width = GetMoneyWidth_Sum();
    const QString pad = IsMember() ? u"  "_s : QString();
    AddBill_MoneyLine(u"应付金额：  "_s + pad + u"￥"_s, width, true, DiscountedTotalMoney);
    AddBill_MoneyLine(u"会员卡支付："_s + pad + u"￥"_s, width, false, PayByMemberCard());
    AddBill_MoneyLine(u"抹零优惠：  "_s + pad + u"￥"_s, width, false, SmallChange);
    AddBill_PaymentLines(pad, width);
    FBill.AddSpliteLine(u'=');
    if (IsGuest()) return;
    if (FMember.Point > 0 || PointByCheckOut() > 0) {
        FBill.AddLeft(Format(u"上次积分：%d"_s, {FMember.Point}));
        FBill.AddLeft(Format(u"本次赠送：%d"_s, {PointByCheckOut()}));
        FBill.AddLeft(Format(u"累计积分：%d"_s, {FMember.Point + PointByCheckOut()}));
    }
    const int balanceWidth = GetMoneyWidth_Balance();
    AddBill_MoneyLine(u"上次余额：￥"_s, balanceWidth, true, Balance());
    AddBill_MoneyLine(u"本次扣除：￥"_s, balanceWidth, true, PayByMemberCard());
    AddBill_MoneyLine(u"结存余额：￥"_s, balanceWidth, true, NewBalance());
}

// One line for each method's share, named as the shop names the method: "现金支付：" for cash as before,
// and that line with 0 when the card paid everything. A reference goes below its share.
void TCheckOut::AddBill_PaymentLines(const QString& APad, int AWidth) {
    constexpr int LabelWidth = 12;  // as wide as "会员卡支付："
    const TPayShares shares = BillShares();
    if (shares.isEmpty()) AddBill_MoneyLine(u"现金支付：  "_s + APad + u"￥"_s, AWidth, true, 0);
    for (const TPayShare& share : shares) {
        QString label = FPayMethods.NameOf(share.MethodID) + u"支付："_s;
        label += QString(std::max(0, LabelWidth - TBill::Width(label)), u' ');
        AddBill_MoneyLine(label + APad + u"￥"_s, AWidth, true, share.Amount);
        if (!share.RefNo.isEmpty()) FBill.AddLeft(u"  单号："_s + share.RefNo);
    }
}

double TCheckOut::CashShare() const {
    double cash = 0;
    for (const TPayShare& share : BillShares())
        if (share.MethodID == TPayMethodList::CashID) cash += share.Amount;
    return RoundMoney(cash);
}

TPayShares TCheckOut::BillShares() const {
    const TPaySplit split = PaySplit();
    if (split.Accepted()) return split.Shares;
    TPayShares whole = TPaymentSplit::InCash(PayByCash1());
    for (TPayShare& share : whole) share.MethodID = PayChoice.MethodID;
    return whole;
}

void TCheckOut::AddBill_AddressTel(TDateTime AMoment) {
    const TSys& settings = FSources.Settings;
    FBill.AddCenter(u"*谢谢您的光临*"_s);
    FBill.AddLeft(u"地址："_s + settings.ClubAddr);
    FBill.AddLeft(u"电话："_s + settings.ClubTel);
    FBill.AddLeft(FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, AMoment));
}

// The amounts of these lines stand one below the other; one too wide for the paper beside its label goes on
// a line of its own instead of being cut by the printer.
void TCheckOut::AddBill_MoneyLine(const QString& ALabel, int AWidth, bool AAlways, double AValue) {
    if (!AAlways && AValue == 0) return;
    const QString value = MoneyText(AValue);
    const QString aligned = QString(std::max(0, AWidth - TBill::Width(value)), u' ') + value;
    if (TBill::Width(ALabel) + TBill::Width(aligned) <= FBill.PaperWidth) {
        FBill.AddLeft(ALabel + aligned);
        return;
    }
    FBill.AddLeft(ALabel);
    FBill.AddRight(value);
}

int TCheckOut::GetMoneyWidth_Sum() const {
    return std::max(MoneyText(OriginalTotalMoney).size(), MoneyText(DiscountedTotalMoney).size());
}

int TCheckOut::GetMoneyWidth_Balance() const {
    return std::max(
        {MoneyText(Balance()).size(), MoneyText(PayByMemberCard()).size(), MoneyText(NewBalance()).size()});
}

bool TCheckOut::DB_UpdateGoodsDiscountPrice() {
    return UpdatePaidLines(FDB, u"t_Goods_Out"_s, FOrder->GoodsOutList(), FSources);
}

bool TCheckOut::DB_UpdateServiceDiscountPrice() {
    return UpdatePaidLines(FDB, u"t_Service_Out"_s, FOrder->ServiceOutList(), FSources);
}

bool TCheckOut::DB_UpdateOrder(const QString& ABill) {
    const TGoodsOutList& goods = FOrder->GoodsOutList();
    FDB.ClearParamsAndSqlText();
    FDB.AddInParam(u"CashDateTime"_s, DateTimeToQDateTime(FOrder->CashDateTime));
    FDB.AddInParam(u"MemberID"_s, FMember.MemberID);
    FDB.AddInParam(u"CardNo"_s, FMember.CardNo);
    FDB.AddInParam(u"MemberName"_s, FMember.MemberName);
    FDB.AddInParam(u"OriginalGoodsMoney"_s, goods.OriginalSumMoney());
    FDB.AddInParam(u"OriginalServiceMoney"_s, ServiceOriginalMoney());
    FDB.AddInParam(u"DiscountedGoodsMoney"_s, goods.DiscountedSumMoney());
    FDB.AddInParam(u"DiscountedServiceMoney"_s, ServiceDiscountedMoney());
    FDB.AddInParam(u"OriginalTotalMoney"_s, OriginalTotalMoney);
    FDB.AddInParam(u"CuttedTotalMoney"_s, CuttedTotalMoney);
    FDB.AddInParam(u"DiscountedTotalMoney"_s, DiscountedTotalMoney);
    FDB.AddInParam(u"PayByMemberCard"_s, PayByMemberCard());
    FDB.AddInParam(u"PayByCash0"_s, PayByCash0());
    FDB.AddInParam(u"PayByCash1"_s, PayByCash1());
    FDB.AddInParam(u"SmallChange"_s, SmallChange);
    FDB.AddInParam(u"AcceptMoney"_s, AcceptMoney);
    FDB.AddInParam(u"BackMoney"_s, BackMoney());
    FDB.AddInParam(u"Point"_s, PointByCheckOut());
    FDB.AddInParam_Memo(u"Bill"_s, ABill);
    FDB.AddInParam(u"CashierName"_s, FSources.Settings.CashierName);
    FDB.AddWhereParam(u"OrderID"_s, FOrder->OrderID);
    // Only an open order is charged: one checked out at another desk meanwhile is left as it is.
    FDB.SetSqlText(FDB.Params().GetUpdateSqlText(u"t_Order"_s) + FDB.Params().GetWhereSqlText() +
                   u" and CashDateTime is null"_s);
    return FDB.DoUpdate();
}

bool TCheckOut::DB_UpdateMember() {
    return TMember::T_UpdateBalanceAndPoint(FDB, FMember.MemberID, NewBalance(), FMember.Balance,
                                            FMember.Point + PointByCheckOut(), FMember.Point);
}

bool TCheckOut::DB_InsertMemberTrans() {
    TMemberTrans trans;
    trans.MemberID = FMember.MemberID;
    trans.CardNo = FMember.CardNo;
    trans.MemberName = FMember.MemberName;
    trans.TransType = mttCheckout;
    trans.TransDateTime = FOrder->CashDateTime;
    trans.OutMoney = PayByMemberCard();
    trans.OldMoney = Balance();
    trans.NewMoney = NewBalance();
    trans.OrderID = FOrder->OrderID;
    trans.CashierName = FSources.Settings.CashierName;
    // The uses named as far as the column holds them: the package use rows keep every one.
    trans.TransDesc = TBill::CutToWidth(FPackageUses.HistoryText(), TMemberTrans::TransDescBytes);
    return trans.DB_Insert(FDB);
}

bool TCheckOut::DB_InsertPayments() {
    const TPayEvent sale{
        TPayKind::Sale,      FOrder->OrderID, 0, FSources.Settings.ShiftID, FSources.Settings.CashierName,
        FOrder->CashDateTime};
    return TPayments::Insert(FDB, sale, PaySplit().Shares, PayByMemberCard());
}

// Stops at the first write that fails, so that the session's last error is the one that caused it. The
// methods are read again first: one hidden at another till meanwhile is refused.
TCheckOutResult TCheckOut::Confirm() {
    if (!CardRefusal().isEmpty()) return TCheckOutResult::CardRefused;
    LoadPayMethods();
    FPaymentRefusal = PaySplit();
    if (!FPaymentRefusal.Accepted()) {
        FDB.EndTrans(false);
        return TCheckOutResult::PaymentRefused;
    }
    FOrder->CashDateTime = TClock::Now();
    FPaidBill = BillAt(FOrder->CashDateTime);
    AcceptMoney = PayByCash1();
    const bool linesWritten = DB_UpdateGoodsDiscountPrice() && DB_UpdateServiceDiscountPrice();
    const bool orderWritten = linesWritten && DB_UpdateOrder(FPaidBill);
    const bool closedElsewhere =
        linesWritten && !orderWritten && FDB.LastError().isEmpty() && IsOrderClosed();
    const bool written = orderWritten &&
                         (IsGuest() || (DB_UpdateMember() && DB_InsertMemberTrans() &&
                                        FPackageUses.DB_Take(FDB, FOrder->OrderID, FOrder->CashDateTime,
                                                             FSources.Settings.CashierName))) &&
                         DB_InsertPayments() && TAppointmentBook::MarkDone_ByOrderID(FDB, FOrder->OrderID);
    // A guard that refused a write leaves no error; a failed statement leaves its reason for the cashier.
    const bool refusedByGuard = orderWritten && !written && FDB.LastError().isEmpty();
    if (written && FDB.EndTrans(true)) return TCheckOutResult::Committed;
    FDB.EndTrans(false);
    if (closedElsewhere) return TCheckOutResult::AlreadyClosed;
    if (refusedByGuard && FPackageUses.UsedElsewhere() && LoadMember(FMember.MemberID))
        return TCheckOutResult::PackagesUsedElsewhere;
    return refusedByGuard && IsMember() && CardLostMeanwhile() ? TCheckOutResult::CardRefused
                                                               : TCheckOutResult::Failed;
}

// The member's row refused the payment when its card was reported lost: the member as it is now takes the
// place of the one read at presentation, so that the window shows why.
bool TCheckOut::CardLostMeanwhile() {
    TMember now;
    if (!now.LoadByMemberID(FDB, FMember.MemberID) || TCardState::Refusal(now).isEmpty()) return false;
    FMember = now;
    return true;
}

bool TCheckOut::IsOrderClosed() const {
    return FDB.DoSelect_ScalarInt(
               u"select count(*) from t_Order where OrderID=:OrderID and CashDateTime is not null"_s,
               u"OrderID"_s, FOrder->OrderID) > 0;
}
