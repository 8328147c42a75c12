/*
 * Tests the package catalogue and package sales against a fresh test database for each test. It
 * covers checking typed packages, saving, editing and deleting catalogue entries, selling from the
 * card balance or by payment methods, refusals that write nothing, and adding the package tables
 * to a database that lacks them. Most tests run on TPackageShop, whose member 7 holds a card
 * charged with 100 on 2026-12-13, so the balances and dates expected here follow from that setup.
 */
#include <gtest/gtest.h>

#include "data/dataset/dataset.h"
#include "data/schemaadditions.h"
#include "packages/heldpackage.h"
#include "packages/package.h"
#include "packages/packagesale.h"
#include "packages/packageshop.h"
#include "support/testdatabase.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int WeChat = 2;  // the second of the methods a new database has

// Each test gets its own database; FShop is declared after FDatabase, so it is built on a database
// that already exists.
class PackageTest : public ::testing::Test {
protected:
    TTestDatabase FDatabase;
    TPackageShop FShop{FDatabase.DB()};
};

// The package as typed into the form, every number still text, with one service at ten uses; each
// refusal case below changes one part of it.
TTypedPackage TenHandCare() {
    return {u"10次手部护理"_s, u"240"_s, u"365"_s, u"0"_s, {{u"手部护理"_s, u"10"_s}}};
}

}  // namespace

TEST_F(PackageTest, BadInputIsRefusedNamingTheReason) {
    // One package is already in the catalogue, so a new package that reuses its name is refused.
    const QList<TPackage> catalogue = {{5, u"包月护理"_s, 100, 30, 0, {{u"手部护理"_s, 4}}}};
    const struct {
        const char* Case;
        std::function<void(TTypedPackage&)> Change;
        QString Refusal;
    } cases[] = {
        {"as typed", [](TTypedPackage&) {}, QString()},
        {"no name", [](TTypedPackage& A) { A.Name = u"  "_s; }, u"次卡名称不能为空！"_s},
        {"name taken", [](TTypedPackage& A) { A.Name = u"包月护理"_s; },
         u"已经有一种名为“包月护理”的次卡！"_s},
        {"name beyond the code page", [](TTypedPackage& A) { A.Name = u"护理😀"_s; }, u"次卡名称"_s},
        {"name too long", [](TTypedPackage& A) { A.Name = QString(21, u'卡'); }, u"次卡名称"_s},
        {"no service", [](TTypedPackage& A) { A.Items.clear(); }, u"次卡至少要包含一个服务项目！"_s},
        {"zero uses", [](TTypedPackage& A) { A.Items[0].Uses = u"0"_s; },
         u"服务项目“手部护理”的次数必须大于0！"_s},
        {"uses not whole", [](TTypedPackage& A) { A.Items[0].Uses = u"2.5"_s; },
         u"“手部护理的次数”必须是整数！"_s},
        {"negative price", [](TTypedPackage& A) { A.Price = u"-1"_s; }, u"“价格”不能小于0！"_s},
        {"price beyond the fen", [](TTypedPackage& A) { A.Price = u"9.999"_s; },
         u"“价格”最多只能有2位小数！"_s},
        {"price no number", [](TTypedPackage& A) { A.Price = u"inf"_s; }, u"“价格”必须是一个数字！"_s},
        {"negative validity", [](TTypedPackage& A) { A.ValidDays = u"-30"_s; }, u"有效天数不能为负数！"_s},
        {"unknown service", [](TTypedPackage& A) { A.Items[0].ServiceName = u"足疗"_s; },
         u"服务项目“足疗”不存在！"_s},
        {"service twice", [](TTypedPackage& A) { A.Items << A.Items[0]; }, u"服务项目“手部护理”重复了！"_s},
        {"shared uses need none per service",
         [](TTypedPackage& A) {
             // With shared uses set, the items carry no uses of their own, and their empty use
             // counts are accepted.
             A.SharedUses = u"10"_s;
             A.Items = {{u"手部护理"_s, QString()}, {u"法式美甲"_s, QString()}};
         },
         QString()},
    };
    // A case passes whether Read refuses the text or Refusal refuses the parsed package against
    // the shop's services and this catalogue; Refusal only runs once Read has accepted. Expected
    // refusals are matched by containment, so the two name-length cases need only name the field.
    for (const auto& c : cases) {
        TTypedPackage typed = TenHandCare();
        c.Change(typed);
        TPackage package;
        QString refusal = TPackageCatalogue::Read(typed, package);
        if (refusal.isEmpty()) refusal = TPackageCatalogue::Refusal(package, FShop.Services(), catalogue);
        if (c.Refusal.isEmpty())
            EXPECT_EQ(refusal, QString()) << c.Case;
        else
            EXPECT_TRUE(refusal.contains(c.Refusal)) << c.Case << ": " << refusal.toStdString();
    }
}

TEST_F(PackageTest, TheCatalogueKeepsWhatWasSavedAndSoldPackagesOutliveIt) {
    TPackage package;
    ASSERT_EQ(TPackageCatalogue::Read(TenHandCare(), package), QString());
    // Saving assigns a PackageID above zero; the package is sold to member 7 before it is changed.
    ASSERT_TRUE(TPackageCatalogue::Save(FShop.DB(), package));
    ASSERT_GT(package.PackageID, 0);
    ASSERT_TRUE(FShop.Sell(package));

    package.Items = {{u"手部护理"_s, 8}, {u"法式美甲"_s, 2}};
    package.Price = 300;
    // Saved again under the same PackageID, the entry is updated, so the catalogue still holds a
    // single package.
    ASSERT_TRUE(TPackageCatalogue::Save(FShop.DB(), package));
    QList<TPackage> catalogue;
    ASSERT_TRUE(TPackageCatalogue::Load(FShop.DB(), catalogue));
    ASSERT_EQ(catalogue.size(), 1);
    EXPECT_EQ(catalogue[0].Price, 300);
    EXPECT_EQ(catalogue[0].UsesText(), u"2 × 法式美甲，8 × 手部护理"_s);
    // 300 spread over 8 + 2 = 10 uses gives 30 a use.
    EXPECT_EQ(catalogue[0].PricePerUse(), 30);

    ASSERT_TRUE(TPackageCatalogue::Delete(FShop.DB(), package.PackageID));
    ASSERT_TRUE(TPackageCatalogue::Load(FShop.DB(), catalogue));
    EXPECT_TRUE(catalogue.isEmpty());
    // Deleting the catalogue entry leaves the member's held package with ten uses, the terms it
    // was sold with rather than the edited ones.
    EXPECT_EQ(FShop.UsesLeft(), QList<int>{10}) << "the member keeps the package bought before the change";
}

TEST_F(PackageTest, ASaleIsOneTransactionOfItsOwnKindPaidByCardOrAMethod) {
    const TPackage package =
        FShop.SavedPackage(u"护理美甲卡"_s, {{u"手部护理"_s, 10}, {u"法式美甲"_s, 2}}, 80, 30);
    // The same card buys twice, once from its balance and once by WeChat, so the held packages and
    // payment rows checked after the loop add up over both sales.
    for (const auto payment : {TPackageSale::pyCard, TPackageSale::pyMethods}) {
        const double before = FShop.Card().Balance;
        const TPayShares shares =
            payment == TPackageSale::pyCard ? TPayShares() : TPayShares{{WeChat, 80, u"W123"_s}};
        TMemberTrans trans;
        QList<THeldPackage> held;
        ASSERT_TRUE(TPackageSale::Sell(FShop.DB(), FShop.Card(), package, payment, u"小王"_s,
                                       FShop.Clock().NowValue, trans, held, {shares, 0}));
        // Only the card payment takes the 80 from the balance; paying by methods leaves it as it
        // was.
        EXPECT_EQ(FShop.Card().Balance, payment == TPackageSale::pyCard ? before - 80 : before);
        EXPECT_EQ(trans.TransType, mttPackageSale);
        EXPECT_EQ(trans.OutMoney + trans.AcceptMoney, 80);
        ASSERT_EQ(held.size(), 2) << "one package per service";
        // Sold on 2026-12-13 with 30 valid days, the package runs through 2027-01-11, counting
        // both end days.
        EXPECT_EQ(held[0].ValidityText(), u"2026-12-13 至 2027-01-11"_s);
        // 80 over 10 + 2 = 12 uses is 6.666…, kept to two decimals as 6.67.
        EXPECT_EQ(held[0].PricePerUse, 6.67);
        const QString receipt =
            TPackageSale::Receipt(FShop.Settings(), trans, held, shares, TPayMethodList());
        EXPECT_TRUE(receipt.contains(u"购买次卡：护理美甲卡"_s)) << receipt.toStdString();
        EXPECT_TRUE(receipt.contains(u"手部护理 10次"_s)) << receipt.toStdString();
        // The card receipt shows 100 − 80 = 20 left; the methods receipt shows the WeChat share
        // and its reference instead.
        for (const QString& line : payment == TPackageSale::pyCard
                                       ? QStringList{u"支付方式：会员卡"_s, u"结存余额：￥20.00"_s}
                                       : QStringList{u"微信支付：￥80.00"_s, u"单号：W123"_s})
            EXPECT_TRUE(receipt.contains(line)) << receipt.toStdString();
    }
    // Each sale gives one held package per service, so two sales give four.
    EXPECT_EQ(FShop.UsesLeft(), QList<int>({10, 2, 10, 2}));
    // Only the sale paid by methods writes a payment row, one of 80 by WeChat.
    EXPECT_EQ(
        FShop.DB().DoSelect_ScalarInt(
            u"select count(*) from t_Payment where Kind = 4 and MethodID = %1 and Amount = 80"_s.arg(WeChat)),
        1);
    EXPECT_EQ(LedgerFindings(FShop.DB()), QString());
}

TEST_F(PackageTest, ASaleIsRefusedToACardThatMayNotBuyAndWritesNothing) {
    const TPackage package = FShop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 240);
    TMember lost = FShop.Card();
    lost.IsLost = true;
    TMember expired = FShop.Card();
    expired.IsTimeLimited = true;
    // The card's validity ended the day before the clock's 2026-12-13.
    expired.BeginDateTime = EncodeDateTime(2026, 1, 1);
    expired.EndDateTime = EncodeDateTime(2026, 12, 12);
    const struct {
        TMember Card;
        TPackageSale::TPayment Payment;
        QString Refusal;
    } cases[] = {
        {TMember(), TPackageSale::pyMethods, u"没有会员卡，不能购买次卡！"_s},
        {lost, TPackageSale::pyMethods, u"挂失中"_s},
        {expired, TPackageSale::pyMethods, u"有效期2026-01-01 至 2026-12-12，今天已过期"_s},
        {FShop.Card(), TPackageSale::pyCard, u"卡内余额不足：次卡价格240.00元，卡内余额100.00元。"_s},
        {FShop.Card(), TPackageSale::pyMethods, QString()},
    };
    for (const auto& c : cases) {
        const QString refusal = TPackageSale::Refusal(c.Card, package, c.Payment);
        if (c.Refusal.isEmpty())
            EXPECT_EQ(refusal, QString());
        else
            EXPECT_TRUE(refusal.contains(c.Refusal)) << refusal.toStdString();
    }

    // Paid at another desk meanwhile: the balance read is no longer the card's, and nothing is sold.
    const TPackage affordable = FShop.SavedPackage(u"2次手部护理"_s, {{u"手部护理"_s, 2}}, 50);
    TMember shown = FShop.Card();
    // The card in the database still holds 100, so a sale checked against a balance of 90 is
    // refused rather than written.
    shown.Balance = 90;
    TMemberTrans trans;
    QList<THeldPackage> held;
    EXPECT_FALSE(TPackageSale::Sell(FShop.DB(), shown, affordable, TPackageSale::pyCard, u"小王"_s,
                                    FShop.Clock().NowValue, trans, held));
    // Shares that do not add up to the price would put a wrong sum in the drawer's count.
    EXPECT_FALSE(TPackageSale::Sell(FShop.DB(), FShop.Card(), affordable, TPackageSale::pyMethods, u"小王"_s,
                                    FShop.Clock().NowValue, trans, held, {{{WeChat, 49.99, {}}}, 0}));
    // Neither refused sale left a held package or a transaction behind.
    EXPECT_TRUE(FShop.UsesLeft().isEmpty());
    EXPECT_EQ(FShop.DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans where TransType = 11"_s),
              0);
}

// A database made before the packages lacks their tables and the line columns; opened, it gets them and
// sells and uses packages, and its books stay sound.
TEST(PackageTables, AnOlderDatabaseGetsThemWhenOpened) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    for (const QString& drop : {u"drop table t_Package_Use"_s, u"drop table t_Member_Package_Service"_s,
                                u"drop table t_Member_Package"_s, u"drop table t_Package_Item"_s,
                                u"drop table t_Package"_s, u"alter table t_Service_Out drop PackageUses"_s,
                                u"alter table t_Service_Out drop PackageMoney"_s}) {
        // Each drop is committed before the next one, and any error stops the test.
        db.DoExecNonQuery(drop);
        ASSERT_TRUE(db.LastError().isEmpty() && db.CommitTrans()) << db.LastError().toStdString();
    }
    // The shop is built on the older schema, so the card's recharge is written without the package
    // tables present.
    TPackageShop shop(db);
    EXPECT_EQ(LedgerFindings(db), QString()) << "the books of a file without packages are checked as before";

    QString failure;
    // AddMissing restores the tables and columns; after it, a sale and a checkout work, and the
    // checkout takes one of the ten uses.
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
    ASSERT_TRUE(shop.Sell(shop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 240)));
    TOrder order;
    EXPECT_EQ(shop.Present(order, shop.SaveOrder({{u"手部护理"_s, 1}}))->Confirm(),
              TCheckOutResult::Committed);
    EXPECT_EQ(shop.UsesLeft(), QList<int>{9});
    EXPECT_EQ(LedgerFindings(db), QString());
}
