#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QByteArray>

class LuminorixWindow;

// Lets the panel answer Windows when the user logs off or the system shuts down. Never stops
// Qt's own handling of a message.
class NativeEventFilter : public QAbstractNativeEventFilter
{
public:
    explicit NativeEventFilter(LuminorixWindow* window) : window(window) {}
    ~NativeEventFilter() override = default;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    LuminorixWindow* window;
};
#endif
