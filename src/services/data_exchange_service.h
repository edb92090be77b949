#pragma once

#include <QObject>

// CSV files, clipboard and PDF documents. (Filled in by the data-exchange work.)
class DataExchangeService : public QObject
{
    Q_OBJECT
public:
    explicit DataExchangeService(QObject *parent = nullptr);
};
