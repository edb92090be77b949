/*
 * Builds a service object that only hands its parent to QObject.
 */
#include "services/data_exchange_service.h"

DataExchangeService::DataExchangeService(QObject *parent)
    : QObject(parent)
{
}
