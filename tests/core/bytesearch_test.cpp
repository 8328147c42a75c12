#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

#include "core/bytesearch.h"

namespace {

qsizetype FindByHand(QByteArrayView AText, QByteArrayView AKey, qsizetype AFrom) {
    for (qsizetype at = AFrom; at + AKey.size() <= AText.size(); ++at) {
        if (AText.sliced(at, AKey.size()) == AKey) return at;
    }
    return -1;
}

// The scan tries sixty-four places at a time and leaves the rest to the C library: keys of every length
// are put across the seams of those blocks and the end of the text, in texts of few letters, where a key's
// first and last byte match often without the key.
TEST(ByteSearchTest, FindsWhatASearchByHandFinds) {
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QByteArray text(random.bounded(1, 300), Qt::Uninitialized);
        for (char& c : text) c = char('a' + random.bounded(3));
        const qsizetype keyLength = random.bounded(1, 40);
        const qsizetype keyAt = random.bounded(text.size());
        QByteArray key = text.mid(keyAt, keyLength);
        if (random.bounded(4) == 0) key[random.bounded(key.size())] = 'd';  // mostly absent
        const qsizetype from = random.bounded(text.size() + 1);
        ASSERT_EQ(FindBytes(text, key, from), FindByHand(text, key, from))
            << text.toStdString() << " / " << key.toStdString() << " from " << from;
    }
}

TEST(ByteSearchTest, AnEmptyKeyOrAStartOutsideTheTextFindsNothing) {
    const QByteArray text(200, 'x');
    EXPECT_EQ(FindBytes(text, ""), -1);
    EXPECT_EQ(FindBytes(text, "x", 201), -1);
    EXPECT_EQ(FindBytes(text, "x", -1), -1);
    EXPECT_EQ(FindBytes(text, "x", 200), -1);
    EXPECT_EQ(FindBytes(text, "x", 199), 199);
}

}  // namespace
