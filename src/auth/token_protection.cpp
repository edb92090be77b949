#include "auth/token_protection.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int kKeySize = crypto_secretbox_KEYBYTES;
constexpr int kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr int kMacSize = crypto_secretbox_MACBYTES;
// Marks the layout of a protected value so that a later change of scheme can
// tell old values apart instead of misreading them.
const QLatin1String kPrefix("v1.");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes key material when it goes out of scope.
struct KeyGuard
{
    QByteArray &key;
    ~KeyGuard()
    {
        if (!key.isEmpty())
            sodium_memzero(key.data(), size_t(key.size()));
    }
};

bool makePrivateFolder(const QString &dirPath)
{
    if (!QDir().mkpath(dirPath))
        return false;
    return QFile::setPermissions(dirPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readKeyFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray key = f.read(kKeySize + 1);
    if (key.size() != kKeySize) {
        sodium_memzero(key.data(), size_t(key.size()));
        return {};
    }
    // Someone widened the file's rights: narrow them again.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (f.permissions() & others)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return key;
}

// Writes a new key into a file that must not exist yet, readable and
// writable by the owner only from the moment it is created.
bool writeNewKeyFile(const QString &path, const QByteArray &key)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    qint64 written = 0;
    while (written < key.size()) {
        const ssize_t n = ::write(fd, key.constData() + written, size_t(key.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        written += n;
    }
    const bool ok = written == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
        ::unlink(native.constData());
    return ok;
#else
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const bool ok = f.write(key) == key.size();
    f.close();
    if (!ok)
        f.remove();
    return ok;
#endif
}

} // namespace

TokenProtector::TokenProtector(const QString &keyFilePath)
    : m_keyFilePath(keyFilePath.isEmpty() ? defaultKeyFilePath() : keyFilePath)
{
}

QString TokenProtector::defaultKeyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/token.key");
}

QByteArray TokenProtector::loadOrCreateKey(bool create) const
{
    if (!sodiumReady())
        return {};
    QByteArray key = readKeyFile(m_keyFilePath);
    if (!key.isEmpty() || !create)
        return key;

    if (!makePrivateFolder(QFileInfo(m_keyFilePath).absolutePath())) {
        qWarning() << "[TokenProtection] Cannot prepare the key folder";
        return {};
    }
    // A file that is there but unusable (wrong size) can only hold a broken
    // key: values sealed under it are lost anyway.
    if (QFileInfo::exists(m_keyFilePath))
        QFile::remove(m_keyFilePath);

    QByteArray fresh(kKeySize, Qt::Uninitialized);
    randombytes_buf(fresh.data(), size_t(fresh.size()));
    const bool written = writeNewKeyFile(m_keyFilePath, fresh);
    sodium_memzero(fresh.data(), size_t(fresh.size()));
    if (!written) {
        // Another process may have created the file first: use its key.
        QByteArray theirs = readKeyFile(m_keyFilePath);
        if (theirs.isEmpty())
            qWarning() << "[TokenProtection] Cannot create the key file";
        return theirs;
    }
    // Read back what is on disk, so a concurrent creator and we agree.
    return readKeyFile(m_keyFilePath);
}

QString TokenProtector::protect(const QString &plainText) const
{
    if (plainText.isEmpty())
        return QString();
    QByteArray key = loadOrCreateKey(true);
    KeyGuard guard{key};
    if (key.isEmpty()) {
        // Never fall back to storing the token in the clear.
        return QString();
    }
    const QByteArray message = plainText.toUtf8();
    QByteArray sealed(kNonceSize + kMacSize + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, kNonceSize);
    if (crypto_secretbox_easy(nonce + kNonceSize, reinterpret_cast<const unsigned char *>(message.constData()),
                              quint64(message.size()), nonce, reinterpret_cast<const unsigned char *>(key.constData()))
        != 0) {
        return QString();
    }
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

QString TokenProtector::unprotect(const QString &protectedText) const
{
    if (protectedText.isEmpty() || !protectedText.startsWith(kPrefix))
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(protectedText.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceSize + kMacSize)
        return QString();
    QByteArray key = loadOrCreateKey(false);
    KeyGuard guard{key};
    if (key.isEmpty())
        return QString();

    const QByteArray &sealed = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    QByteArray message(sealed.size() - kNonceSize - kMacSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()), nonce + kNonceSize,
                                   quint64(sealed.size() - kNonceSize), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0) {
        return QString();
    }
    const QString text = QString::fromUtf8(message);
    sodium_memzero(message.data(), size_t(message.size()));
    return text;
}
