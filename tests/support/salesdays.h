#pragma once

class TAnyDB;
class TGoodsList;
class TServiceList;

// Two days of a salon's business, 2026-12-01 and 2026-12-02, with rows on either side of them:
//
// Paid orders (service / goods at list price, discount, card, small change, cash):
//   000001 12-01 10:00 guest           100.00 / 30.00,  0.00,   0.00, 0.50, 129.50
//   000002 12-01 15:00 member 000007   200.00 /  0.00, 20.00, 180.00, 0.00,   0.00
//   000003 12-02 23:59:59 member 000007 80.00 / 40.00, 12.00,  50.00, 3.00,  55.00
//   000004 12-03 00:00, 000005 11-30 23:59:59: outside; 000006 open.
// Recharges: 12-01 cash 500.00 + bonus 100.00; 12-02 cash 200.00; 12-03 cash 300.00. A deduction and a
// card payment on 12-02 are not recharges.
// Lines of order 000001: 美甲 for 小红 twice plain, once requested ("点钟"), once overtime ("加班"), once
// with NULL flags and once with both flags; "旧项目" (no longer in the catalogue) for 小蓝; 手部护理 for
// nobody; goods 护手霜 twice for 小蓝 and once for 小红. Order 000006, open, has a 美甲 for 小红 that is not
// paid.
void WriteSalesDays(TAnyDB& ADB);

// ACount guest orders paid on 2026-11-15 from 10:00, a second apart, each 10.00 of service paid in cash;
// their keys start at 101.
void WriteBusyDay(TAnyDB& ADB, int ACount);

// 美甲 100.00 (commission 10, requested 15, overtime 12), 手部护理 50.00 (commission 5), goods 护手霜 30.00
// (commission 3).
void AddSalesCatalogue(TServiceList& AServices, TGoodsList& AGoods);
