#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Interface language ("vi" or "en") and look-up of dictionary keys such as
// "common.save" in the two compiled-in dictionaries. The choice of language
// survives restarts through the local cache.
class I18nManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
public:
    explicit I18nManager(QObject *parent = nullptr);
    ~I18nManager() override;

    static I18nManager *instance();

    QString language() const { return m_language; }
    Q_INVOKABLE void setLanguage(const QString &lang);
    Q_INVOKABLE void toggleLanguage();

    // Text of `key` in the current language, English when the current
    // dictionary lacks it, else the key itself. "{name}" placeholders are
    // filled from `params`.
    Q_INVOKABLE QString t(const QString &key, const QVariantMap &params = QVariantMap()) const;

signals:
    void languageChanged(QString language);

private:
    void loadDictionaries();
    QJsonObject loadJsonFile(const QString &path) const;
    static QString resolveKey(const QJsonObject &dict, const QString &key);

    QString m_language = QStringLiteral("vi");
    QJsonObject m_viDict;
    QJsonObject m_enDict;

    static I18nManager *s_instance;
};
