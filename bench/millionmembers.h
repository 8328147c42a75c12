// The members of the benchmarks that move whole databases (restore, backup): made by the engine itself in
// one statement, so that a million of them take a minute, not an hour.

#pragma once

#include <QString>

constexpr int MillionMembers = 1'000'000;

// Members as a till collects them over years: text, numbers, dates, and a remark on every fourth; the
// statement makes members 1 to ACount.
inline QString FillMembersSql(int ACount) {
    using namespace Qt::StringLiterals;
    return uR"(execute block as
declare i integer = 1;
begin
  while (i <= %1) do
  begin
    insert into t_Member (MemberID, CardCode, CardNo, MemberName, MemberLevelName, Point, Balance,
      MobileNumber, IdentityCardType, IdentityCardNumber, MemberBirth, PwdMD5, IsTimeLimited, ConsumedMoney,
      IsLost, AppendDateTime, AppendEmp, MemberRemarks)
    values (:i, 'C' || lpad(:i, 9, '0'), lpad(:i, 9, '0'), '会员' || :i, '普通会员', mod(:i, 5000),
      mod(:i, 2000) * 0.5, '139' || lpad(:i, 8, '0'), '身份证', '44010619' || lpad(:i, 10, '0'),
      dateadd(mod(:i, 16000) day to timestamp '1960-01-01 00:00:00'), lpad(:i, 32, 'A'), 0,
      mod(:i, 500) * 3.0, iif(mod(:i, 97) = 0, 1, 0), timestamp '2015-01-01 10:30:00', '001',
      iif(mod(:i, 4) = 0, '喜欢法式美甲，对指甲油过敏，请用温和卸甲水。', null));
    i = i + 1;
  end
end)"_s.arg(ACount);
}
