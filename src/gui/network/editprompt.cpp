#include "editprompt.h"

EditPrompt::~EditPrompt() = default;
