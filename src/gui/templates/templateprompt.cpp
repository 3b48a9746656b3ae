#include "templateprompt.h"

#include "messageboxtemplateprompt.h"

namespace
{
TemplatePrompt* g_prompt = nullptr;
}

TemplatePrompt::~TemplatePrompt() = default;

TemplatePrompt* TemplatePrompt::current()
{
    static MessageBoxTemplatePrompt boxes;
    return g_prompt ? g_prompt : &boxes;
}

void TemplatePrompt::setCurrent(TemplatePrompt* prompt)
{
    g_prompt = prompt;
}
