// Shared test helpers live next to this file.
