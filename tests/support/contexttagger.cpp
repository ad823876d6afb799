/*
 * Prefixes the tag to texts of the matching context and returns an empty string for other
 * contexts.
 */
#include "contexttagger.h"

ContextTagger::ContextTagger(const char* context) : context(context) {}

QString ContextTagger::translate(const char* ctx, const char* sourceText, const char*, int) const
{
    return qstrcmp(ctx, context) == 0 ? tag() + QString::fromUtf8(sourceText) : QString();
}
