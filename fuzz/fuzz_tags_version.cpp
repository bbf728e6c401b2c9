// The update file as any server may send it: the values cut out by tag, the
// description shown to the user, the published version set beside the running
// one, and the text functions all of these stand on.

#include "fuzz_check.h"

#include "fw/text.h"
#include "update/tags.h"
#include "update/version_compare.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <limits>

#include <cstdint>
#include <string>

namespace {

// Passing the byte count keeps embedded zero bytes in the string. Invalid UTF-8 still yields a
// string, since Qt replaces bad sequences, so every fuzzed input reaches the checks.
QString fromUtf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void checkTags(const QString& text, const QString& fuzzedTag)
{
    // The fuzzed tag is tried beside the three fixed tag names, so a known tag's value is checked
    // even when the fuzzer never spells its name.
    for (const QString& tag : {fuzzedTag, QStringLiteral("CurrentVersion"), QStringLiteral("Description"),
                               QStringLiteral("Free")}) {
        const QString value = update::returnValue(text, tag);
        // Whatever the tag, the value must be no longer than the text and occur in it.
        // isFreeUpgrade runs on each value only to be exercised; its answer is not checked.
        fuzzCheck(value.size() <= text.size() && text.contains(value), "a value is cut from the text");
        (void)update::isFreeUpgrade(value);
    }

    const QString description = update::cutForDisplay(text);
    // A description that differs from the text was cut. kept drops its last character, the one
    // endsWith checks against kCutMark, so kept must be a prefix of the text.
    const bool cut = description != text;
    const QString kept = cut ? description.chopped(1) : description;
    fuzzCheck(description.size() <= update::kMaxShownLength && text.startsWith(kept)
                  && (!cut || description.endsWith(update::kCutMark)),
              "the description is a bounded prefix, marked where it was cut");
    // kept may fall one short of kMaxShownLength - 1: with a bound of 100, kept has 98 or 99
    // characters. The surrogate check below is what that extra step can serve.
    if (cut)
        fuzzCheck(text.size() > update::kMaxShownLength && kept.size() >= update::kMaxShownLength - 2,
                  "the description is cut only at its bound");
    // text.at(kept.size()) is in range here: a cut text is longer than the bound, and kept is
    // shorter than it.
    if (cut && !kept.isEmpty())
        fuzzCheck(!(kept.back().isHighSurrogate() && text.at(kept.size()).isLowSurrogate()),
                  "the description never ends inside a surrogate pair");
}

// The first call takes the raw fuzzed text and numbers only to be exercised. The masked numbers
// below are written out and must agree.
void checkVersions(const QString& text, qint32 major, qint32 minor, qint32 bug)
{
    (void)update::versionsAgree(text, major, minor, bug);
    // The running version's numbers are never negative, and a field is read
    // from its digits alone, so a written "-1" could not agree with -1.
    major &= std::numeric_limits<qint32>::max();
    minor &= std::numeric_limits<qint32>::max();
    bug &= std::numeric_limits<qint32>::max();
    // Masking turns -1 into 2147483647, so written is "2147483647.2147483647.2147483647". Numbers
    // 1, 2, 3 give "1.2.3", and then "1.2.3." followed by the text on the next check.
    const QString written = fw::Str(major) + u'.' + fw::Str(minor) + u'.' + fw::Str(bug);
    fuzzCheck(update::versionsAgree(written, major, minor, bug), "a version agrees with itself");
    fuzzCheck(update::versionsAgree(written + u'.' + text, major, minor, bug), "a fourth field is ignored");
}

void checkText(const QString& text, const QString& find, int start, int length, int k)
{
    const QString mid = fw::Mid(text, start, length);
    // qMax makes a negative length allow only an empty piece. Any piece must still occur in the
    // text.
    fuzzCheck(mid.size() <= qMax(length, 0) && text.contains(mid), "Mid cuts from the text");
    const int at = fw::InStr(start, text, find);
    fuzzCheck(at >= 0 && at <= text.size(), "InStr is a position in the text or 0");
    // The position InStr returns is fed straight back to Mid, so both must count from the same
    // origin. Zero means nothing was found and skips the check.
    if (at > 0)
        fuzzCheck(fw::TextEquals(fw::Mid(text, at, fw::Len(find)), find), "InStr finds what it was asked for");
    // k comes from the fuzzed bug number, so negative and huge field indexes reach NthField. Only
    // the field's length is bounded.
    const QString field = fw::NthField(text, find, k);
    fuzzCheck(field.size() <= text.size(), "a field is no longer than the text");
    (void)fw::Val(text);
}

} // namespace

// The order of consumption decides which input bytes become which value. First come three 32-bit
// numbers, then a tag of at most 64 bytes, then the rest as the text, so reordering changes what
// every stored input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qint32 major = input.ConsumeIntegral<qint32>();
    const qint32 minor = input.ConsumeIntegral<qint32>();
    const qint32 bug = input.ConsumeIntegral<qint32>();
    const QString tag = fromUtf8(input.ConsumeRandomLengthString(64));
    const QString text = fromUtf8(input.ConsumeRemainingBytesAsString());

    checkTags(text, tag);
    checkVersions(text, major, minor, bug);
    // The version numbers are reused as start, length and field index, so negative and extreme
    // values reach the text functions unmasked.
    checkText(text, tag, major, minor, bug);
    return 0;
}
