#pragma once

#include <QTranslator>

// Tags every text of one context with "EN:", so a test sees which texts went
// through translation in that context and what was added after it.
class ContextTagger : public QTranslator
{
public:
    static QString tag() { return QStringLiteral("EN:"); }

    explicit ContextTagger(const char* context);
    QString translate(const char* ctx, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    const char* context;
};
