"""Generators of the game's media files (see tools/generate_assets.py)."""
