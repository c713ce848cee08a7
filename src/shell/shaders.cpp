#include "shell/shaders.h"
