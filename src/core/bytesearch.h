#pragma once

#include <QByteArrayView>

// Where AKey first starts in AText at or after AFrom; -1 when nowhere, or when AKey is empty. For scans of
// megabytes of text in memory: on a processor with 256-bit vector instructions the places are tried
// sixty-four at a time by the key's first and last byte, and only where both match are the bytes between
// compared, which keeps the scan near the speed memory gives the bytes; elsewhere the C library searches.
qsizetype FindBytes(QByteArrayView AText, QByteArrayView AKey, qsizetype AFrom = 0);
