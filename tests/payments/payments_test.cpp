/*
 * Checks the payment method list and what checkouts, recharges and refused payments leave in
 * t_Payment, using TPaymentShop to run sales and recharges through the program's own operations.
 * PaymentRows flattens t_Payment into comparable strings, and Names lists method names.
 * TLedgerCheck is run after the scenarios to confirm the books still agree. The last test drops
 * the payment tables from a database that already holds an order. It then has
 * TSchemaAdditions::AddMissing restore them and checks that the old order reads as paid in cash.
 */
#include <gtest/gtest.h>

#include "audit/ledgercheck.h"
#include "data/dataset/dataset.h"
#include "data/schemaadditions.h"
#include "payments/payments.h"
#include "payments/paymentshop.h"
#include "payments/paymethods.h"

using namespace Qt::StringLiterals;

namespace {

// The t_Payment rows as "kind/method:amount#ref", in the order written.
QStringList PaymentRows(TAnyDB& ADB) {
    // Ordered by PaymentID so the strings come out in the order the rows were inserted.
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_DataSet(
        u"select Kind, MethodID, Amount, RefNo, ShiftID from t_Payment order by PaymentID"_s);
    QStringList text;
    for (int row = 0; row < rows->RecordCount(); ++row) {
        const QVariantList values = rows->RowValues(row);
        // Example: a share of 100 by method 2 with kind 1, reference 4200001 and shift 7 reads
        // "1/2:100.00#4200001@7"; a blank or whitespace-only RefNo adds nothing, giving
        // "2/3:60.00@7".
        text << u"%1/%2:%3%4@%5"_s.arg(values[0].toInt())
                    .arg(values[1].toInt())
                    .arg(values[2].toDouble(), 0, 'f', 2)
                    .arg(values[3].toString().trimmed().isEmpty() ? QString() : u"#"_s + values[3].toString())
                    .arg(values[4].toInt());
    }
    // Commits after reading, ending the transaction on the caller's connection before the caller
    // uses it again.
    ADB.CommitTrans();
    return text;
}

QStringList Names(const QList<TPayMethod>& AMethods) {
    QStringList names;
    for (const TPayMethod& method : AMethods) names << method.MethodName;
    return names;
}

}  // namespace

// A fresh database yields five starting methods without writing a row. Edits are written to
// t_PayMethod, and a second list loaded from the same database sees them, as another till would.
TEST(PayMethodList, TheOwnerRenamesHidesAndAddsMethodsEveryTillReads) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    TPayMethodList methods;
    ASSERT_TRUE(methods.LoadFromDB(db));
    EXPECT_EQ(Names(methods.Shown()),
              (QStringList{u"现金"_s, u"微信"_s, u"支付宝"_s, u"银行卡"_s, u"其他"_s}));
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_PayMethod"_s), 0) << "reading writes nothing";

    // Each edit returns an empty string on success and the refusal text otherwise; the refusals
    // come after the successful edits, so they see the renamed and added methods.
    EXPECT_EQ(methods.Rename(db, 2, u"微信支付"_s), QString());
    EXPECT_EQ(methods.SetHidden(db, 5, true), QString());
    EXPECT_EQ(methods.Add(db, u"美团"_s), QString());
    // Hiding CashID is refused because the shift handover counts the drawer's cash by this method.
    EXPECT_EQ(methods.SetHidden(db, TPayMethodList::CashID, true),
              u"现金不能停用：钱箱里的现金要靠它交班。"_s);
    EXPECT_EQ(methods.Add(db, u"支付宝"_s), u"“支付方式名称”已经有“支付宝”了！"_s);
    EXPECT_EQ(methods.Rename(db, 3, u" "_s), u"请输入“支付方式名称”！"_s);
    // The limit counts bytes, two per Chinese character: 11 characters make 22 bytes, over the 20
    // allowed.
    EXPECT_EQ(methods.Add(db, u"一二三四五六七八九十一"_s),
              u"支付方式名称最多20个字节（一个汉字占两个字节），现在是22个字节。"_s);

    TPayMethodList atAnotherTill;
    ASSERT_TRUE(atAnotherTill.LoadFromDB(db));
    EXPECT_EQ(Names(atAnotherTill.Shown()),
              (QStringList{u"现金"_s, u"微信支付"_s, u"支付宝"_s, u"银行卡"_s, u"美团"_s}));
    // A hidden method drops out of Shown, but NameOf still resolves its ID.
    EXPECT_EQ(atAnotherTill.NameOf(5), u"其他"_s) << "a hidden method still names its past payments";
    // The added method takes ID 6, the next after the five starting ones.
    EXPECT_EQ(atAnotherTill.Find(6)->MethodName, u"美团"_s);
}

// What the checkout writes: each method's share and the card's, in the till's shift, and the receipt names
// them. The books stay sound.
TEST(Payments, ACheckoutStoresItsSharesAndTheReceiptNamesThem) {
    TPaymentShop shop;
    // Shift 7 is set before any operation, so every row below carries @7.
    shop.Settings().ShiftID = 7;
    QString receipt;
    ASSERT_EQ(shop.Sell(1, false, {TPaymentShop::WeChat, 0, {}, u"4200001"_s}, &receipt),
              TCheckOutResult::Committed);
    EXPECT_TRUE(receipt.contains(u"微信支付：  ￥100.00\r\n  单号：4200001\r\n"_s)) << receipt.toStdString();
    // This puts 60 on the card for the member sale that follows.
    ASSERT_TRUE(shop.Recharge(60, {{TPaymentShop::Alipay, 60, {}}}));
    // 1.5 × 100 = 150; the card pays its 60, leaving 90, of which 50.50 goes to the bank card as
    // second method and 39.50 in cash.
    ASSERT_EQ(shop.Sell(1.5, true, {TPayMethodList::CashID, TPaymentShop::BankCard, u"50.5"_s, {}}, &receipt),
              TCheckOutResult::Committed);
    EXPECT_TRUE(receipt.contains(u"会员卡支付：  ￥ 60.00\r\n"_s)) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(u"现金支付：    ￥ 39.50\r\n银行卡支付：  ￥ 50.50\r\n"_s))
        << receipt.toStdString();
    // The card's own share is written last, as method 0, after the method shares of the same
    // checkout.
    EXPECT_EQ(PaymentRows(shop.DB()), (QStringList{u"1/2:100.00#4200001@7"_s, u"2/3:60.00@7"_s,
                                                   u"1/1:39.50@7"_s, u"1/4:50.50@7"_s, u"1/0:60.00@7"_s}));
    EXPECT_TRUE(TLedgerCheck::Run(shop.DB()).Sound()) << TLedgerCheck::Run(shop.DB()).Summary().toStdString();
}

// Another till's owner hid the method while this cashier had it chosen; a recharge whose shares do not add
// up to the cash taken would lose money in the drawer's count.
TEST(Payments, WhatCannotBePaidSoWritesNothing) {
    TPaymentShop shop;
    TPayMethodList owner;
    // The owner hides WeChat through a separate list on the same database; the shop's checkout is
    // still refused, so it reads the hidden flag from the database.
    ASSERT_EQ(owner.SetHidden(shop.DB(), TPaymentShop::WeChat, true), QString());
    EXPECT_EQ(shop.Sell(1, false, {TPaymentShop::WeChat}), TCheckOutResult::PaymentRefused);
    // Shares of 50 do not cover the 60 taken, so the recharge is refused.
    EXPECT_FALSE(shop.Recharge(60, {{TPaymentShop::Alipay, 50, {}}}));
    // No order gets a CashDateTime and no card transaction or payment row exists: both refusals
    // leave the database as it was.
    EXPECT_EQ(shop.DB().DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is not null"_s),
              0);
    EXPECT_EQ(shop.DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s), 0);
    EXPECT_TRUE(PaymentRows(shop.DB()).isEmpty());
}

// A database made before the methods gets their tables when it is opened; its orders read as paid in cash
// and its books stay sound.
TEST(Payments, AnOlderDatabaseGetsTheTablesAndItsOrdersReadAsCash) {
    TPaymentShop shop;
    TAnyDB& db = shop.DB();
    // One order is sold while the tables exist, so the database then holds a paid order with no
    // payment tables.
    ASSERT_EQ(shop.Sell(1, false, {}), TCheckOutResult::Committed);
    // The session's prepared statements hold the tables until it reconnects.
    db.CloseConnection();
    ASSERT_TRUE(db.OpenConnection());
    for (const QString& drop :
         {u"drop table t_Payment"_s, u"drop table t_PayMethod"_s, u"drop table t_Shift"_s}) {
        db.DoExecNonQuery(drop);
        ASSERT_TRUE(db.LastError().isEmpty() && db.CommitTrans()) << db.LastError().toStdString();
    }
    // The ledger check must also accept a database that lacks the payment tables.
    EXPECT_TRUE(TLedgerCheck::Run(db).Sound()) << "checked before the program opened it";

    QString failure;
    // AddMissing recreates the dropped tables and fills failure with the reason when it cannot.
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
    TPayShares shares;
    // Order 1 has no share rows, so ReadOrderShares reports its whole 100 as one cash share.
    ASSERT_TRUE(TPayments::ReadOrderShares(db, 1, 100, shares));
    EXPECT_EQ(shares, (TPayShares{{TPayMethodList::CashID, 100, {}}}));
    EXPECT_TRUE(TLedgerCheck::Run(db).Sound());
    // After the additions, new sales write shares again: order 2 reads back as WeChat.
    ASSERT_EQ(shop.Sell(1, false, {TPaymentShop::WeChat}), TCheckOutResult::Committed);
    ASSERT_TRUE(TPayments::ReadOrderShares(db, 2, 100, shares));
    EXPECT_EQ(shares, (TPayShares{{TPaymentShop::WeChat, 100, {}}}));
}
