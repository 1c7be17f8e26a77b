#pragma once
// Lets the navigation extension (core/ui, which cannot see media/) open the QR scanner: fills its
// scanner hook with VQQRScannerViewController. Called once at start-up.

void installQRScannerForSegues();
