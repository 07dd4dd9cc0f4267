// Names the analytics components for scene files.
#pragma once

void registerAnalyticsTypes();
