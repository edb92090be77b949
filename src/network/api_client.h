#pragma once

#include <QObject>

// REST client of the backend. (Filled in by the REST client work.)
class ApiClient : public QObject
{
    Q_OBJECT
public:
    explicit ApiClient(QObject *parent = nullptr);
    ~ApiClient() override;
    static ApiClient *instance();

private:
    static ApiClient *s_instance;
};
