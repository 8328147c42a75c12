#include "model/const.h"

using namespace Qt::StringLiterals;

TConst* Const = nullptr;

// Kept in plain text: they are shown on screen and in every web link, so hiding them would protect
// nothing.
TConst::TConst()
    : SoftwareName(u"美甲店前台收银会员系统"_s),
      ApplicationTitle(u"美甲店前台收银会员系统"_s),
      CompanyName(u"美甲店软件工作室"_s),
      CompanyAddress(u""_s),
      CompanyTel(u""_s),
      CompanyQQ(u""_s),
      CompanyWebsite(u"http://www.example.com"_s),
      CompanyEmail(u"support@example.com"_s) {}
