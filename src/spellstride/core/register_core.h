/*
 * Declares the call that registers the core component types by name.
 */
#pragma once

void registerCoreTypes();
