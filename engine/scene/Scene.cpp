// Scene graph sources.
