#pragma once
// The one place where every screen reached through ScreenFlow registers its
// route. The application's start calls it before the first scene; a screen
// that is not listed here cannot be reached, which a test checks.

void registerScreenRoutes();
