// Publisher tool: makes an Ed25519 key pair for installer signing and appends
// the version and the signature trailer that the update service checks.
//
//   vesk-sign-installer keygen <secret-key-file>      writes the secret key (base64,
//                                                     owner-only), prints the public key
//   vesk-sign-installer sign <secret-key-file> <version> <installer>
//                                                     signs the file in place for the
//                                                     version the manifest will name
//   vesk-sign-installer verify <public-key-base64> <version> <installer>
#include "app/app_version.h"
#include "services/update/installer_signature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace sig = vesk::installer_signature;

namespace {

// Exit code 2 means the command line was wrong, while 1 means a well-formed command failed. sign()
// also returns 2 for a malformed version.
int usage()
{
    std::fprintf(stderr,
                 "usage: vesk-sign-installer keygen <secret-key-file>\n"
                 "       vesk-sign-installer sign <secret-key-file> <version> <installer>\n"
                 "       vesk-sign-installer verify <public-key-base64> <version> <installer>\n"
                 "<version> is the text the manifest offers, such as vk-release-026\n");
    return 2;
}

// Only the public key goes to stdout and errors go to stderr, so a script can capture the output
// as the key.
int keygen(const QString &secretPath)
{
    QByteArray pk, sk;
    if (!sig::generateKeyPair(&pk, &sk)) {
        std::fprintf(stderr, "key generation failed\n");
        return 1;
    }
    QFile out(secretPath);
    // Overwriting would destroy an earlier secret key, and nothing more could be signed for the
    // public key that belongs to it.
    if (out.exists()) {
        std::fprintf(stderr, "refusing to overwrite %s\n", qPrintable(secretPath));
        return 1;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(secretPath));
        return 1;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(sk.toBase64() + '\n');
    out.close();
    std::printf("%s\n", pk.toBase64().constData());
    return 0;
}

int sign(const QString &secretPath, const QString &version, const QString &installerPath)
{
    // Checked before any file is opened, so a mistyped version leaves the installer untouched.
    if (!vesk::isVersionText(version)) {
        std::fprintf(stderr, "not a version text: %s (expected e.g. vk-release-026)\n", qPrintable(version));
        return 2;
    }
    QFile keyFile(secretPath);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(secretPath));
        return 1;
    }
    // trimmed() drops the newline that keygen() appends. fromBase64() in this form skips illegal
    // characters instead of failing, so a malformed key file is not reported here.
    const QByteArray sk = QByteArray::fromBase64(keyFile.readAll().trimmed());
    QFile in(installerPath);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(installerPath));
        return 1;
    }
    const QByteArray signedBytes = sig::signPayload(in.readAll(), version, sk);
    // Closed before the replacement below, because Windows can refuse to rename over a file that
    // is still open.
    in.close();
    // An empty result is how signPayload() reports failure; stopping here keeps the installer from
    // being replaced by an empty file.
    if (signedBytes.isEmpty()) {
        std::fprintf(stderr, "signing failed (wrong secret key?)\n");
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the installer only in commit(). If open,
    // write or commit fails, the unsigned original stays in place.
    QSaveFile out(installerPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(signedBytes) != signedBytes.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(installerPath));
        return 1;
    }
    return 0;
}

int verify(const QString &publicKey, const QString &version, const QString &installerPath)
{
    // verifyFile() takes a list of keys; this passes just the one from the command line.
    const sig::Verdict v = sig::verifyFile(installerPath, {publicKey}, version);
    std::printf("%s\n", qPrintable(sig::describe(v)));
    return v == sig::Verdict::Valid ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name, so "sign key version installer" gives a size of 4. The size tests
    // below run first, which keeps args[0] in range when no arguments are given.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("keygen"))
        return keygen(args[1]);
    if (args.size() == 4 && args[0] == QLatin1String("sign"))
        return sign(args[1], args[2], args[3]);
    if (args.size() == 4 && args[0] == QLatin1String("verify"))
        return verify(args[1], args[2], args[3]);
    return usage();
}
