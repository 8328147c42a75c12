#pragma once

#include <QString>

// Whether a member takes part in a read, write or copy selected by AMemberExpression: "all" alone takes
// every member, "all -OutID -OrderID" all but those, "CardNo MemberName" just those. Blanks, full-width
// commas and ideographic spaces separate names; a full-width minus counts as "-". Names compare without
// regard to case. The bookkeeping names of a record (TableName, KeyIDName, KeyIDValue and their F-fields)
// never take part.
bool MemberInExpression(const QString& AMemberName, const QString& AMemberExpression);
