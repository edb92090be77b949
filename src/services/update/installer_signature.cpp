/*
 * Signs installers and checks them with libsodium's multi-part signatures. A signed file is the
 * installer, the version text, one byte with the version's length, the signature and a fixed
 * trailer; the signature covers all of these except itself. signPayload writes this layout front
 * to back and verifyFile takes it apart from the end, so a change to one needs the same change in
 * the other.
 */
#include "services/update/installer_signature.h"

#include <QFile>

#include <sodium.h>

#include <cstring>

namespace vesk::installer_signature {

// libsodium reads and writes these buffers through bare pointers, so sizes that differ from its
// own would run past their ends.
static_assert(kSignatureSize == crypto_sign_BYTES, "signature size");
static_assert(kPublicKeySize == crypto_sign_PUBLICKEYBYTES, "public key size");
static_assert(kSecretKeySize == crypto_sign_SECRETKEYBYTES, "secret key size");
// The extra byte is the terminating null of the text, which is neither signed nor written.
static_assert(sizeof(kTrailer) == kTrailerSize + 1, "trailer size");

namespace {

// 1 MiB per read, so memory use does not grow with the installer.
constexpr qint64 kChunk = 1 << 20;

bool sodiumReady()
{
    // sodium_init() is safe to call repeatedly: 0 first time, 1 afterwards.
    return sodium_init() >= 0;
}

// Entries that are not strict Base64 or have the wrong length are skipped, and the remaining keys
// still count. Surrounding white space is allowed.
QList<QByteArray> decodeKeys(const QStringList &base64PublicKeys)
{
    QList<QByteArray> keys;
    for (const QString &text : base64PublicKeys) {
        const auto decoded =
            QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && decoded.decoded.size() == kPublicKeySize)
            keys << decoded.decoded;
    }
    return keys;
}

// Feeds the signed bytes of the file (everything before the signature, then
// the trailer text) to a multi-part state, reading the file in pieces.
bool feedFile(QFile &file, qint64 signedSize, crypto_sign_state *state)
{
    // Needed on every call: the caller has read the end of the file, and an earlier key has moved
    // the position as well.
    if (!file.seek(0))
        return false;
    QByteArray buffer;
    qint64 left = signedSize;
    while (left > 0) {
        // A read may return less than asked, so only what arrived is subtracted. An empty read
        // means an error or a file that has shrunk, and stopping there also prevents an endless
        // loop.
        buffer = file.read(qMin(left, kChunk));
        if (buffer.isEmpty())
            return false;
        crypto_sign_update(state, reinterpret_cast<const uchar *>(buffer.constData()),
                           static_cast<unsigned long long>(buffer.size()));
        left -= buffer.size();
    }
    crypto_sign_update(state, reinterpret_cast<const uchar *>(kTrailer), kTrailerSize);
    return true;
}

} // namespace

Verdict verifyFile(const QString &path, const QStringList &base64PublicKeys, const QString &expectedVersion)
{
    if (!sodiumReady())
        return Verdict::Unreadable;
    const QList<QByteArray> keys = decodeKeys(base64PublicKeys);
    if (keys.isEmpty())
        return Verdict::NoTrustedKey;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    const qint64 size = file.size();
    const qint64 tail = kSignatureSize + kTrailerSize;
    // Besides signature and trailer there must be room for the length byte and a version of at
    // least one byte.
    if (size < tail + 2)
        return Verdict::Unsigned;

    // The trailer, the signature and the version length at the end.
    if (!file.seek(size - tail - 1))
        return Verdict::Unreadable;
    // Byte 0 is the version length, the signature starts at 1 and the trailer follows it.
    const QByteArray end = file.read(tail + 1);
    if (end.size() != tail + 1)
        return Verdict::Unreadable;
    if (std::memcmp(end.constData() + 1 + kSignatureSize, kTrailer, kTrailerSize) != 0)
        return Verdict::Unsigned;
    // Read as unsigned, since a length of 200 could otherwise come out as -56.
    const int versionSize = static_cast<uchar>(end.at(0));
    const qint64 signedSize = size - tail; // installer, version and its length
    // With a 1000-byte installer and version "1.2.3", signedSize is 1006 and the version starts at
    // 1006 - 1 - 5 = 1000. A negative start would lie before the file.
    if (versionSize == 0 || signedSize - 1 - versionSize < 0)
        return Verdict::Invalid;
    const QByteArray signature = end.mid(1, kSignatureSize);

    bool valid = false;
    // One matching key is enough. Each try needs a fresh state and reads the whole file again.
    for (const QByteArray &key : keys) {
        crypto_sign_state state;
        crypto_sign_init(&state);
        if (!feedFile(file, signedSize, &state))
            return Verdict::Unreadable;
        if (crypto_sign_final_verify(&state, reinterpret_cast<const uchar *>(signature.constData()),
                                     reinterpret_cast<const uchar *>(key.constData()))
            == 0) {
            valid = true;
            break;
        }
    }
    if (!valid)
        return Verdict::Invalid;

    // Compared only once the signature holds, because until then the version is unproven. The
    // match is byte for byte: "1.2" is not "1.2.0".
    if (!file.seek(signedSize - 1 - versionSize))
        return Verdict::Unreadable;
    const QByteArray version = file.read(versionSize);
    if (version != expectedVersion.toUtf8())
        return Verdict::WrongVersion;
    return Verdict::Valid;
}

QString describe(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Valid:
        return QStringLiteral("Installer signature is valid");
    case Verdict::Unsigned:
        return QStringLiteral("Installer is not signed");
    case Verdict::Invalid:
        return QStringLiteral("Installer signature is not valid");
    case Verdict::WrongVersion:
        return QStringLiteral("Installer is signed for another version than the one offered");
    case Verdict::NoTrustedKey:
        return QStringLiteral("No publisher key is configured");
    case Verdict::Unreadable:
        return QStringLiteral("Installer cannot be read");
    }
    return QString();
}

// Both keys come out as raw bytes, whereas verifyFile expects public keys in Base64.
bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey)
{
    if (!sodiumReady() || !publicKey || !secretKey)
        return false;
    publicKey->resize(kPublicKeySize);
    secretKey->resize(kSecretKeySize);
    return crypto_sign_keypair(reinterpret_cast<uchar *>(publicKey->data()),
                               reinterpret_cast<uchar *>(secretKey->data()))
        == 0;
}

// Returns the complete signed file, or an empty array on failure. The version limit counts UTF-8
// bytes, not characters, as its length has to fit one byte.
QByteArray signPayload(const QByteArray &payload, const QString &version, const QByteArray &secretKey)
{
    const QByteArray versionBytes = version.toUtf8();
    if (!sodiumReady() || secretKey.size() != kSecretKeySize || versionBytes.isEmpty()
        || versionBytes.size() > kMaxVersionSize)
        return {};
    QByteArray out;
    out.reserve(payload.size() + versionBytes.size() + 1 + kSignatureSize + kTrailerSize);
    out.append(payload).append(versionBytes).append(static_cast<char>(versionBytes.size()));

    crypto_sign_state state;
    crypto_sign_init(&state);
    // At this point the buffer holds exactly the installer, version and length, so the signature
    // may be appended only after this.
    crypto_sign_update(&state, reinterpret_cast<const uchar *>(out.constData()),
                       static_cast<unsigned long long>(out.size()));
    crypto_sign_update(&state, reinterpret_cast<const uchar *>(kTrailer), kTrailerSize);
    QByteArray signature(kSignatureSize, '\0');
    if (crypto_sign_final_create(&state, reinterpret_cast<uchar *>(signature.data()), nullptr,
                                 reinterpret_cast<const uchar *>(secretKey.constData()))
        != 0)
        return {};
    out.append(signature).append(kTrailer, kTrailerSize);
    return out;
}

} // namespace vesk::installer_signature
