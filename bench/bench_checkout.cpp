// The confirmation of a checkout by member card (two line prices, the order, the guarded member update,
// the card transaction, the commit) through the program's checkout beside the same statements prepared
// once on the bare Firebird interface. Both pay open orders of one service and one goods line for
// members of the 100 000-member database; the order is made and priced outside the timing.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>

#include "checkout/checkout.h"
#include "checkoutfixture.h"
#include "core/ansi.h"
#include "data/anydbfirebird.h"
#include "memberdatabase.h"
#include "members/cardtrans.h"
#include "orders/order.h"
#include "ratioreporter.h"
#include "rawfirebird.h"

using namespace Qt::StringLiterals;

namespace {

// The program's path: ConfirmCheckOuts drives the checkout through the session, over the same shop
// as the bare run.
void BM_Confirm_Session(benchmark::State& state, TMemberDatabase& ADatabase, const TShop* AShop) {
    ConfirmCheckOuts(state, ADatabase.Session(), *AShop);
}

// ---------------------------------------------------------------------------------------------------------
// The same writes on the bare interface.

ISC_TIMESTAMP IscTimestamp(TDateTime AValue) {
    // floor splits whole days from the day fraction, and it also works below zero: -0.25 gives
    // days -1 and fraction 0.75, so the time part stays in range.
    const double days = std::floor(AValue);
    // llround keeps a value such as 0.5 day from landing one time unit short through
    // floating-point error.
    return {ISC_DATE(days + IscDateOffset), ISC_TIME(std::llround((AValue - days) * IscTimeUnitsPerDay))};
}

// The blob is created in the database's open transaction, so it is committed or dropped together
// with the order that refers to its id.
ISC_QUAD WriteTextBlob(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, const QString& AText) {
    ISC_QUAD id{};
    const QByteArray bytes = Ansi::Encode(AText);
    Firebird::IBlob* blob = ADatabase.Attachment()->createBlob(st, ADatabase.Transaction(), &id, 0, nullptr);
    // The text is cut into BlobSegment-sized pieces: 2.5 segments' worth of bytes goes out as two
    // full segments and a half one. Empty text writes no segment but still closes an empty blob.
    for (qsizetype at = 0; at < bytes.size(); at += BlobSegment)
        blob->putSegment(st, unsigned(std::min<qsizetype>(BlobSegment, bytes.size() - at)),
                         bytes.data() + at);
    blob->close(st);  // and releases it
    return id;
}

// Runs the prepared statement with its bound buffers in the shared transaction. The affected-row
// count lets each guarded write report whether it found its row.
unsigned Execute(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, TRawStatement& AStatement) {
    AStatement.Statement->execute(st, ADatabase.Transaction(), AStatement.InputMeta.get(),
                                  AStatement.Input.Data(), AStatement.OutputMeta.get(),
                                  AStatement.Output.Data());
    return unsigned(AStatement.Statement->getAffectedRecords(st));
}

// All six statements are prepared once in the constructor. Each Confirm only rebinds their input
// buffers and executes them, in the order of the program's checkout.
class TRawConfirmation {
public:
    // The order update is guarded by CashDateTime being null, and the member update by the old
    // Balance and Point and by the card not being lost. So an order paid twice, or a member
    // changed in between, makes the write change no row.
    TRawConfirmation(ThrowStatusWrapper* st, TMemberDatabase& ADatabase)
        : FSt(st),
          FDatabase(ADatabase),
          FGoodsPrice(st, ADatabase, "update t_Goods_Out set DiscountedOutPrice=? where OutID=?"),
          FServicePrice(st, ADatabase, "update t_Service_Out set DiscountedOutPrice=? where OutID=?"),
          FOrder(
              st, ADatabase,
              "update t_Order set CashDateTime=?, MemberID=?, CardNo=?, MemberName=?, OriginalGoodsMoney=?,"
              " OriginalServiceMoney=?, DiscountedGoodsMoney=?, DiscountedServiceMoney=?, "
              "OriginalTotalMoney=?,"
              " CuttedTotalMoney=?, DiscountedTotalMoney=?, PayByMemberCard=?, PayByCash0=?, PayByCash1=?,"
              " SmallChange=?, AcceptMoney=?, BackMoney=?, Point=?, Bill=?, CashierName=?"
              " where OrderID=? and CashDateTime is null"),
          FMember(st, ADatabase,
                  "update t_Member set Balance=?, Point=? where MemberID=? and Balance=? and Point=?"
                  " and coalesce(IsLost, 0) = 0"),
          FLastTransID(st, ADatabase, "select max(TransID) from t_Member_Trans"),
          FTrans(
              st, ADatabase,
              "insert into t_Member_Trans (TransID, MemberID, MemberName, TransType, TransDateTime, InMoney,"
              " AcceptMoney, PresentMoney, OutMoney, OldMoney, NewMoney, CashierName, Point, TransDesc,"
              " CardNo, OrderID) values (?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, 0, '', ?, ?)") {}

    // True when every write changed its row and the commit went through.
    bool Confirm(TCheckOut& ACheckOut, const QString& ABill) {
        // Set first, because UpdateOrder writes AcceptMoney and BackMoney from the checkout.
        ACheckOut.AcceptMoney = ACheckOut.PayByCash1();
        const TOrder& order = ACheckOut.Order();
        // The first write that changes no row stops the confirmation before the commit, so nothing
        // of it is committed.
        for (const auto& line : order.GoodsOutList())
            if (!SetLinePrice(FGoodsPrice, line->OutID, line->DiscountedOutPrice)) return false;
        for (const auto& line : order.ServiceOutList())
            if (!SetLinePrice(FServicePrice, line->OutID, line->DiscountedOutPrice)) return false;
        if (!UpdateOrder(ACheckOut, ABill) || !UpdateMember(ACheckOut) || !InsertTrans(ACheckOut))
            return false;
        // Committing retaining keeps the same transaction open, so the prepared statements and
        // Transaction() stay usable for the next checkout.
        FDatabase.Transaction()->commitRetaining(FSt);
        return true;
    }

private:
    // Slot 0 is the price and slot 1 the line key, matching the "?" order in both price updates.
    bool SetLinePrice(TRawStatement& AUpdate, int AOutID, double APrice) {
        AUpdate.Input.Set<double>(0, APrice);
        AUpdate.Input.Set<ISC_LONG>(1, AOutID);
        return Execute(FSt, FDatabase, AUpdate) == 1;
    }

    bool UpdateOrder(const TCheckOut& ACheckOut, const QString& ABill) {
        const TOrder& order = ACheckOut.Order();
        const TMember& member = ACheckOut.Member();
        TMessage& in = FOrder.Input;
        // Slots follow the "?" order of FOrder's SQL: 0 to 3 are the time, the member, the card
        // and the name.
        in.Set(0, IscTimestamp(order.CashDateTime));
        in.Set<ISC_LONG>(1, member.MemberID);
        in.SetText(2, Ansi::Encode(member.CardNo));
        in.SetText(3, Ansi::Encode(member.MemberName));
        const double money[] = {order.GoodsOutList().OriginalSumMoney(),
                                order.ServiceOutList().OriginalSumMoney(),
                                order.GoodsOutList().DiscountedSumMoney(),
                                order.ServiceOutList().DiscountedSumMoney(),
                                ACheckOut.OriginalTotalMoney,
                                ACheckOut.CuttedTotalMoney,
                                ACheckOut.DiscountedTotalMoney,
                                ACheckOut.PayByMemberCard(),
                                ACheckOut.PayByCash0(),
                                ACheckOut.PayByCash1(),
                                ACheckOut.SmallChange,
                                ACheckOut.AcceptMoney,
                                ACheckOut.BackMoney()};
        // The thirteen money values fill slots 4 to 16 (OriginalGoodsMoney to BackMoney). Then
        // come Point at 17, Bill at 18, CashierName at 19 and the key at 20: the 21 markers of the
        // SQL.
        unsigned index = 4;
        for (const double value : money) in.Set<double>(index++, value);
        in.Set<ISC_LONG>(index++, ACheckOut.PointByCheckOut());
        // The bill blob is written before the update runs, inside the same transaction.
        in.Set(index++, WriteTextBlob(FSt, FDatabase, ABill));
        in.SetText(index++, Ansi::Encode(u"收银员001"_s));
        in.Set<ISC_LONG>(index, order.OrderID);
        return Execute(FSt, FDatabase, FOrder) == 1;
    }

    bool UpdateMember(const TCheckOut& ACheckOut) {
        const TMember& member = ACheckOut.Member();
        TMessage& in = FMember.Input;
        // New values go in slots 0 and 1, old ones in slots 3 and 4 for the guard. For example, a
        // balance of 500 and a card payment of 211.95 write 288.05, only where the balance is
        // still 500.
        in.Set<double>(0, member.Balance - ACheckOut.PayByMemberCard());
        in.Set<ISC_LONG>(1, member.Point + ACheckOut.PointByCheckOut());
        in.Set<ISC_LONG>(2, member.MemberID);
        in.Set<double>(3, member.Balance);
        in.Set<ISC_LONG>(4, member.Point);
        return Execute(FSt, FDatabase, FMember) == 1;
    }

    bool InsertTrans(const TCheckOut& ACheckOut) {
        // The highest TransID is read in the same transaction, so the new row takes max + 1, as
        // the seeded data numbers its transactions.
        Execute(FSt, FDatabase, FLastTransID);
        const TMember& member = ACheckOut.Member();
        TMessage& in = FTrans.Input;
        in.Set<ISC_LONG>(0, FLastTransID.Output.Get<ISC_LONG>(0) + 1);
        in.Set<ISC_LONG>(1, member.MemberID);
        in.SetText(2, Ansi::Encode(member.MemberName));
        in.Set<ISC_LONG>(3, mttCheckout);
        in.Set(4, IscTimestamp(ACheckOut.Order().CashDateTime));
        in.Set<double>(5, ACheckOut.PayByMemberCard());
        // OldMoney and NewMoney use the same arithmetic as UpdateMember, so the transaction agrees
        // with the member row just written.
        in.Set<double>(6, member.Balance);
        in.Set<double>(7, member.Balance - ACheckOut.PayByMemberCard());
        in.SetText(8, Ansi::Encode(u"收银员001"_s));
        in.SetText(9, Ansi::Encode(member.CardNo));
        in.Set<ISC_LONG>(10, ACheckOut.Order().OrderID);
        return Execute(FSt, FDatabase, FTrans) == 1;
    }

    ThrowStatusWrapper* FSt;
    TMemberDatabase& FDatabase;
    TRawStatement FGoodsPrice, FServicePrice, FOrder, FMember, FLastTransID, FTrans;
};

// The confirmation and its statements are built before the timed loop, so preparing them is not
// measured.
void BM_Confirm_Raw(benchmark::State& state, TMemberDatabase& ADatabase, const TShop* AShop) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    TMemberPicker members;
    try {
        TRawConfirmation confirmation(st, ADatabase);
        for (auto _ : state) {
            const auto ready = NextCheckOut(state, ADatabase.Session(), *AShop, members);
            if (!confirmation.Confirm(ready->CheckOut, ready->CheckOut.GetBill())) {
                // The first failure stops the run, which is then reported with this message
                // instead of a time.
                state.SkipWithError("a write changed no row");
                break;
            }
        }
    } catch (const Firebird::FbException& e) {
        // Any Firebird error from preparing or executing ends the run with the engine's message.
        state.SkipWithError(RawError(e).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TMemberDatabase database;
    // Built once from the session and passed by pointer to both benchmarks.
    const TShop shop(database.Session());
    RegisterMemberBenchmark("BM_Confirm_Session", BM_Confirm_Session, database, &shop);
    RegisterMemberBenchmark("BM_Confirm_Raw", BM_Confirm_Raw, database, &shop);

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("checkout confirmation + commit:", "BM_Confirm_Session", "BM_Confirm_Raw");
    benchmark::Shutdown();
    return 0;
}
