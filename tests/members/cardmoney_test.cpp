/*
 * Tests member card money on a test database: TMoneyPut validates the three recharge boxes and
 * writes a recharge, and TMoneyDeduct validates and writes a deduction. Each write compares the
 * balance the card showed with the stored one and writes nothing when they differ. A recharge also
 * adds points through TPointRules and writes a point transaction tied to the money transaction.
 * The fixture issues member 7 with balance 50 and 5 points.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/xfirebird.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "model/pointrule.h"
#include "support/issuedmember.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed time passed to every write.
const TDateTime Now = EncodeDateTime(2026, 12, 13, 10, 30, 0);

class CardMoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        IssueMember(DB(), {.MemberID = 7, .CardNo = u"000007"_s, .Balance = 50, .Point = 5});
        Points.PointRuleUsed = true;
        // At a rate of 1, the 300 cash of a recharge grants 300 points, and the 30 given as a
        // present grants none.
        Points.PointQtyWhenPutMoney = 1;
    }
    TAnyDBFirebird& DB() { return FDatabase.DB(); }
    // The card as the dialog showed it: the old values the guards compare with.
    TMember Card(double ABalance = 50, int APoint = 5) {
        // The defaults match what SetUp stored, so the guards pass unless a test stores something
        // else first.
        TMember card;
        card.MemberID = 7;
        card.CardNo = u"000007"_s;
        card.MemberName = u"张三"_s;
        card.Balance = ABalance;
        card.Point = APoint;
        return card;
    }
    int Count(const QString& ATable) { return DB().DoSelect_ScalarInt(u"select count(*) from "_s + ATable); }
    double Balance() { return DB().DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(); }
    // The numbers of each row, separated by blanks.
    QStringList Rows(const QString& ASQL) {
        // Each value is read as a double and printed in g form with up to 12 significant digits,
        // so 380.0 prints as 380 and 37.5 as 37.5.
        const auto rows = DB().DoSelect_DataSet(ASQL);
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            for (const TField* field : rows->Fields())
                values << QString::number(field->Value().toDouble(), 'g', 12);
            texts << values.join(u' ');
        }
        return texts;
    }

    TTestDatabase FDatabase;
    TPointRules Points;
};

}  // namespace

TEST(MoneyPut, ChecksTheBoxesInOrder) {
    const QString tooLarge = u"单次充值不能超过10000元！"_s;
    // Boxes are checked in the order cash, present, total put, and the first failing one is
    // reported; Box -1 with empty text means accepted. Text, inf and nan are not numbers, cash
    // must be above 0, and present may be 0 but not negative. Any box above 10000 is refused as
    // too large; exactly 10000 passes, and surrounding spaces are allowed.
    const struct {
        QString Cash, Present, Put;
        int Box;
        QString Text;
    } cases[] = {
        {u"abc"_s, u"x"_s, u"0"_s, TMoneyPut::bxCash, u"请输入数字！"_s},
        {u"inf"_s, u"0"_s, u"0"_s, TMoneyPut::bxCash, u"请输入数字！"_s},
        {u"100"_s, u"nan"_s, u"100"_s, TMoneyPut::bxPresent, u"请输入数字！"_s},
        {u"0"_s, u"-1"_s, u"-1"_s, TMoneyPut::bxCash, u"充值金额必须大于0元！"_s},
        {u"100"_s, u"-1"_s, u"99"_s, TMoneyPut::bxPresent, u"赠送金额不能为负数！"_s},
        {u"1e9"_s, u"0"_s, u"1e9"_s, TMoneyPut::bxCash, tooLarge},
        {u"100"_s, u"10001"_s, u"10101"_s, TMoneyPut::bxPresent, tooLarge},
        {u"10000"_s, u"1"_s, u"10001"_s, TMoneyPut::bxPut, tooLarge},
        {u"10000"_s, u"0"_s, u"10000"_s, -1, QString()},
        {u" 300 "_s, u"30"_s, u"330"_s, -1, QString()},
    };
    for (const auto& c : cases) {
        const TMoneyRefusal refusal = TMoneyPut::Validate(c.Cash, c.Present, c.Put);
        EXPECT_EQ(refusal.Box, c.Box) << c.Cash.toStdString() << " " << c.Present.toStdString();
        EXPECT_EQ(refusal.Text, c.Text) << c.Cash.toStdString();
        // Only the too-large refusal carries a caption.
        EXPECT_EQ(refusal.Caption, c.Text == tooLarge ? u"金额过大"_s : QString()) << c.Cash.toStdString();
    }
}

TEST_F(CardMoneyTest, ARechargeWritesTheMoneyThePointsAndTheCardTogether) {
    TMemberTrans trans;
    ASSERT_TRUE(TMoneyPut::Recharge(DB(), Card(), 300, 30, 330, u"收银员001"_s, Now, Points, trans))
        << DB().LastError().toStdString();
    // 50 plus 330 put gives 380, and 5 plus 300 points gives 305.
    EXPECT_EQ(Balance(), 380.0);
    EXPECT_EQ(DB().DoSelect_ScalarInt(u"select Point from t_Member"_s), 305);
    EXPECT_EQ(
        Rows(
            u"select TransType, AcceptMoney, PresentMoney, InMoney, OldMoney, NewMoney, Point from t_Member_Trans"_s),
        QStringList{u"1 300 30 330 50 380 300"_s});
    // The point row holds the points granted, the points before and after, and the money
    // transaction's TransID returned in trans.
    EXPECT_EQ(Rows(u"select Point_PutMoney, OldPoint, NewPoint, PutMoney_TransID from t_Point_Trans"_s),
              QStringList{u"300 5 305 "_s + QString::number(trans.TransID)});

    Points.PointRuleUsed = false;  // no points granted: no point transaction
    ASSERT_TRUE(TMoneyPut::Recharge(DB(), Card(380, 305), 100, 0, 100, u"收银员001"_s, Now, Points, trans));
    // Still only the point row from the first recharge.
    EXPECT_EQ(Count(u"t_Point_Trans"_s), 1);
    EXPECT_EQ(Balance(), 480.0);
}

// Another till charged the card between the display and OK: nothing of the recharge is written.
TEST_F(CardMoneyTest, ACardChangedElsewhereMeanwhileIsLeftAsTheOtherTillLeftIt) {
    // A second connection commits a balance of 20, so the 50 the card shows no longer matches the
    // stored value.
    auto other = TxFirebird::CreateIBDatabaseWithTrans(FDatabase.Path());
    other->Open();
    other->DefaultTransaction->StartTransaction();
    other->DefaultTransaction->ExecuteImmediate(u"update t_Member set Balance=20 where MemberID=7"_s);
    other->DefaultTransaction->Commit();
    TxFirebird::FreeIBDatabaseWithTrans(other);

    TMemberTrans trans;
    // The guard fails, and neither the money transaction nor the point transaction is written.
    EXPECT_FALSE(TMoneyPut::Recharge(DB(), Card(), 300, 30, 330, u"收银员001"_s, Now, Points, trans));
    EXPECT_EQ(Balance(), 20.0);
    EXPECT_EQ(Count(u"t_Member_Trans"_s), 0);
    EXPECT_EQ(Count(u"t_Point_Trans"_s), 0);
}

TEST_F(CardMoneyTest, ADeductionTakesAtMostTheBalance) {
    // The amount must be a number above 0 and no more than the balance: 50.01 against 50 is
    // refused, exactly 50 passes.
    const struct {
        QString Amount;
        QString Text;
    } cases[] = {
        {u"x"_s, u"请输入数字！"_s},
        {u"0"_s, u"扣款金额必须大于0！"_s},
        {u"50.01"_s, u"扣款金额必须小于当前卡内余额！"_s},
        {u"50"_s, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMoneyDeduct::Validate(c.Amount, 50).Text, c.Text) << c.Amount.toStdString();

    TMemberTrans trans;
    ASSERT_TRUE(TMoneyDeduct::Deduct(DB(), Card(), 12.5, u"收银员001"_s, Now, trans));
    EXPECT_EQ(Balance(), 37.5);
    EXPECT_EQ(Rows(u"select TransType, OutMoney, OldMoney, NewMoney from t_Member_Trans"_s),
              QStringList{u"2 12.5 50 37.5"_s});
    // Card() still shows 50 while 37.5 is stored, so the guard refuses it.
    EXPECT_FALSE(TMoneyDeduct::Deduct(DB(), Card(), 12.5, u"收银员001"_s, Now, trans));  // stale balance
    EXPECT_EQ(Balance(), 37.5);
    EXPECT_EQ(Count(u"t_Member_Trans"_s), 1);
}

// An older file may hold a balance beyond the fen: it is used as it is shown, and stored to the fen.
TEST_F(CardMoneyTest, ABalanceBeyondTheFenIsUsedAsShown) {
    // Passes the stored balance as the old value, so the direct update goes through, then commits
    // it.
    const auto storeBalance = [this](double ABalance) {
        ASSERT_TRUE(TMember::T_UpdateBalance(DB(), 7, ABalance, Balance()));
        ASSERT_TRUE(DB().CommitTrans());
    };
    storeBalance(987.995);
    // 987.995 is taken at the fen, as 988.00, so all of it can be deducted, leaving 0.
    EXPECT_EQ(TMoneyDeduct::Validate(u"988"_s, 987.995).Text, QString()) << "the balance shows 988.00";
    TMemberTrans trans;
    ASSERT_TRUE(TMoneyDeduct::Deduct(DB(), Card(987.995), 988, u"收银员001"_s, Now, trans));
    EXPECT_EQ(Balance(), 0.0);

    storeBalance(0.125);
    Points.PointRuleUsed = false;
    // 0.125 is taken as 0.13, so 0.13 plus 100.1 stores 100.23.
    ASSERT_TRUE(TMoneyPut::Recharge(DB(), Card(0.125), 100.1, 0, 100.1, u"收银员001"_s, Now, Points, trans));
    EXPECT_EQ(Balance(), 100.23);
    // The logged old money is the shown value: 988 for the deduction and 0.13 for the recharge.
    EXPECT_EQ(
        Rows(
            u"select TransType, OutMoney, InMoney, OldMoney, NewMoney from t_Member_Trans order by TransID"_s),
        QStringList({u"2 988 0 988 0"_s, u"1 0 100.1 0.13 100.23"_s}));
}
