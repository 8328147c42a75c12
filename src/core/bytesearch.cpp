/*
 * Finds the first position of a byte key in a text from a given offset, or -1. On x86-64
 * processors with AVX2 it scans 64 positions at a time, keeps only those where the key's first and
 * last bytes both match, and compares the middle bytes there. The remaining tail, like every
 * search on other platforms, goes to the C library's memmem.
 */
#include "core/bytesearch.h"

#include <bit>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

qsizetype FindByLibrary(QByteArrayView AText, QByteArrayView AKey, qsizetype AFrom) {
    const void* hit =
        memmem(AText.data() + AFrom, size_t(AText.size() - AFrom), AKey.data(), size_t(AKey.size()));
    return hit ? static_cast<const char*>(hit) - AText.data() : -1;
}

#if defined(__x86_64__)
// A bit for each of the thirty-two places from AAt where AFirst starts and ALast ends a key of AKeyLength
// bytes.
__attribute__((target("avx2"))) quint32 PlacesMatchingEnds(const char* AAt, qsizetype AKeyLength,
                                                           __m256i AFirst, __m256i ALast) {
    const __m256i starts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(AAt));
    const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(AAt + AKeyLength - 1));
    return quint32(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(AFirst, starts), _mm256_cmpeq_epi8(ALast, ends))));
}

__attribute__((target("avx2"))) qsizetype FindByVectors(QByteArrayView AText, QByteArrayView AKey,
                                                        qsizetype AFrom) {
    const qsizetype keyLength = AKey.size();
    const __m256i first = _mm256_set1_epi8(AKey.front());
    const __m256i last = _mm256_set1_epi8(AKey.back());
    const char* text = AText.data();
    qsizetype at = AFrom;
    // Both loads of a block stay within the text.
    for (; at + keyLength - 1 + 64 <= AText.size(); at += 64) {
        quint64 candidates = PlacesMatchingEnds(text + at, keyLength, first, last) |
                             quint64(PlacesMatchingEnds(text + at + 32, keyLength, first, last)) << 32;
        // Candidates are taken lowest bit first, so the earliest position is returned; clearing
        // the lowest set bit moves to the next one.
        for (; candidates != 0; candidates &= candidates - 1) {
            const qsizetype start = at + std::countr_zero(candidates);
            // For keys of one or two bytes the end bytes are the whole key; longer keys compare
            // only the bytes between the ends.
            if (keyLength <= 2 || std::memcmp(text + start + 1, AKey.data() + 1, size_t(keyLength - 2)) == 0)
                return start;
        }
    }
    return FindByLibrary(AText, AKey, at);
}
#endif

}  // namespace

qsizetype FindBytes(QByteArrayView AText, QByteArrayView AKey, qsizetype AFrom) {
    // An empty key, a negative start or a start past the end gives -1; a start equal to the size
    // is allowed and finds nothing.
    if (AKey.isEmpty() || AFrom < 0 || AFrom > AText.size()) return -1;
#if defined(__x86_64__)
    // The CPU is checked once, on the first call.
    static const bool vectors = __builtin_cpu_supports("avx2");
    if (vectors) return FindByVectors(AText, AKey, AFrom);
#endif
    return FindByLibrary(AText, AKey, AFrom);
}
