/*
 * Loads the shipped caption tables through the resource-backed managers and checks what they hold.
 * Each manager is filled only by LoadFromRes, given a resource name and a resource type, and is
 * then read through Count and the Find methods. It also checks what a load that finds no resource
 * does to a table that was already filled.
 */
#include <gtest/gtest.h>

#include "captions/langdatasetman_forres.h"
#include "captions/langlistviewman_forres.h"

using namespace Qt::StringLiterals;

namespace {

TEST(LangResourceTest, ShippedDataSetTableHoldsEverySection) {
    // Every section key the shipped data-set table holds. Count must equal the size of this list,
    // so a section added to or dropped from the resource has to be added or dropped here as well.
    const QStringList Keys = {
        u"FormMemberList\\\\t_Member"_s,
        u"FormMemberList\\\\QueryTrans"_s,
        u"DlgMemberHistory\\\\QueryTrans"_s,
        u"DlgMemberHistory\\\\t_Member_Trans"_s,
        u"DlgSelectMoreMember\\\\t_Member"_s,
        u"DlgGoodsTransDetail\\\\t_Goods_Trans\\\\In"_s,
        u"DlgGoodsTransDetail\\\\t_Goods_Trans\\\\Out"_s,
        u"DlgGoodsTransDetail\\\\t_Goods_Trans\\\\Return"_s,
        u"DlgGoodsTransDetail\\\\t_Goods_Trans\\\\All"_s,
        u"DlgGoodsTransDetail\\\\t_Goods_Out\\\\Detail"_s,
        u"Edit\\\\t_Member"_s,
        u"Edit\\\\t_Member_Level"_s,
        u"Edit\\\\t_Room"_s,
        u"Edit\\\\t_Service"_s,
        u"Edit\\\\t_Goods"_s,
        u"Edit\\\\t_Waiter"_s,
        u"FormGoodsOperate\\\\t_Goods"_s,
        u"DlgOrder\\\\t_Service"_s,
        u"DlgOrder\\\\t_Service_Out"_s,
        u"DlgOrder\\\\t_Goods"_s,
        u"DlgOrder\\\\t_Goods_Out"_s,
        u"DlgPaidOrders\\\\t_Order"_s,
        u"DmStat\\\\t_Order"_s,
        u"DmStat\\\\t_Member_PutMoney"_s,
        u"DmStat\\\\QueryTiChengByService_NoDiscount"_s,
        u"DmStat\\\\QueryTiChengByService_IsDiscount"_s,
        u"DmStat\\\\QueryTiChengByGoods_NoDiscount"_s,
        u"DmStat\\\\QueryTiChengByGoods_IsDiscount"_s,
        u"DmStat\\\\QueryTiChengAllWaiter"_s,
    };
    TLangDataSetMan_ForRes man;
    EXPECT_TRUE(man.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s));
    EXPECT_EQ(man.Count(), Keys.size());
    for (const QString& key : Keys) {
        const TLangDataSet* section = man.FindDataSet(key);
        ASSERT_NE(section, nullptr) << key.toStdString();
        // A section with no fields would mean its body failed to parse even though the key was
        // found.
        EXPECT_FALSE(section->Fields.isEmpty()) << key.toStdString();
    }
    // The fifth field of the member table is the balance, and its display format carries the
    // currency sign and two decimals.
    const TLangField& balance = man.FindDataSet(u"FormMemberList\\\\t_Member"_s)->Fields[4];
    EXPECT_EQ(balance.DisplayLabel, u"余额"_s);
    EXPECT_EQ(balance.DisplayFormat, u"￥0.00"_s);
}

TEST(LangResourceTest, ShippedListTableHoldsTheOrderList) {
    TLangListViewMan_ForRes man;
    // The name and type are given here in lower case, while the UI fixture uses "Lang_ListView"
    // and "LANG", so the lookup works in both spellings.
    man.LoadFromRes(u"lang_listview"_s, u"lang"_s);
    ASSERT_EQ(man.Count(), 1);
    QStringList captions;
    for (const TLangListColumn& column : man.FindListView(u"MainForm\\\\lvOrder"_s)->Columns)
        captions << column.Caption;
    EXPECT_EQ(captions, QStringList({u"单号"_s, u"服务费"_s, u"商品费"_s, u"总费用"_s, u"摘要"_s}));
}

TEST(LangResourceTest, MissingResourceLeavesTheTableEmpty) {
    TLangDataSetMan_ForRes man;
    man.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
    // A load that finds no resource still returns true, and it empties the table filled by the
    // previous call.
    EXPECT_TRUE(man.LoadFromRes(u"Lang_Missing"_s, u"LANG"_s));
    EXPECT_EQ(man.Count(), 0);
    // The right name under another resource type finds nothing either.
    man.LoadFromRes(u"Lang_DataSet"_s, u"ICON"_s);
    EXPECT_EQ(man.Count(), 0);
}

}  // namespace
