/*
 * Rewrites a statement with ":Name" placeholders into server text with "?" in their place, in one
 * pass over the text. Quoted literals and comments are copied whole. Each placeholder is replaced
 * and its name appended to Names. Every other character is copied as it is.
 */
#include "data/firebird/sqlplaceholders.h"

namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the end of the quoted text or comment starting at i, or i when none starts there.
qsizetype SkipQuotedOrComment(const QString& s, qsizetype i) {
    const QChar c = s[i];
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s[j] == c) {
                // In 'it''s' the quote after "it" is followed by a second one, so both are skipped
                // and the literal goes on.
                if (j + 1 < s.size() && s[j + 1] == c) {  // doubled quote inside the literal
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // A literal with no closing quote runs to the end of the text.
        return s.size();
    }
    if (c == u'-' && next == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        // The comment stops before the newline, which is then copied as plain text.
        return end < 0 ? s.size() : end;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = s.indexOf(u"*/", i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

}  // namespace

TSqlPlaceholders TSqlPlaceholders::Parse(const QString& ASql) {
    TSqlPlaceholders result;
    result.ServerSql.reserve(ASql.size());
    qsizetype i = 0;
    while (i < ASql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(ASql, i);
        if (skipped != i) {
            result.ServerSql += QStringView(ASql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        // A colon followed by no name character stays as text. Example: "where id = :ID and n =
        // ':X'" gives "where id = ? and n = ':X'" with Names ["ID"].
        if (ASql[i] == u':' && i + 1 < ASql.size() && IsNameChar(ASql[i + 1])) {
            qsizetype end = i + 1;
            while (end < ASql.size() && IsNameChar(ASql[end])) ++end;
            result.Names << ASql.mid(i + 1, end - i - 1);
            result.ServerSql += u'?';
            i = end;
            continue;
        }
        result.ServerSql += ASql[i++];
    }
    return result;
}
