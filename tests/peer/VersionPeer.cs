using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using MorvaneSdk.GameTool.SaveData;

#if NEWER
[assembly: AssemblyVersion("2.1.0.0")]
#endif

namespace UprightPeer
{
    // A peer built from another version of the game's save record (see GameData.cs). "write DIR"
    // serializes one record into DIR/<version>.typed.bin (member types in the stream) and
    // DIR/<version>.untyped.bin (types only when needed).
    public static class VersionPeer
    {
#if NEWER
        private const string Version = "newer";
#else
        private const string Version = "older";
#endif

        public static int Main(string[] args)
        {
            if (args.Length != 2 || args[0] != "write")
            {
                Console.Error.WriteLine("usage: peer write DIR");
                return 2;
            }
            GameData record = Record();
            Write(record, FormatterTypeStyle.TypesAlways, Path.Combine(args[1], Version + ".typed.bin"));
            Write(record, FormatterTypeStyle.TypesWhenNeeded, Path.Combine(args[1], Version + ".untyped.bin"));
            return 0;
        }

        private static void Write(GameData record, FormatterTypeStyle style, string file)
        {
            var formatter = new BinaryFormatter { TypeFormat = style };
            using (var stream = File.Create(file))
                formatter.Serialize(stream, record);
        }

        private static GameData Record()
        {
            var record = new GameData { IsNotFirstGame = true, Ver = "v", Coin = 321, Level = 12, PlayerBodyID = 2,
                                        ListSkins = Items(3) };
#if NEWER
            record.Stars = 9;
            record.Extra = "added later";
#endif
#if !OLDER
            record.PlayerTrailID = 1;
            record.ListTrails = Items(2);
#endif
            return record;
        }

        private static List<ItemSaveData> Items(int count)
        {
            var items = new List<ItemSaveData>();
            for (int i = 0; i < count; i++)
            {
                var item = new ItemSaveData { ID = i, IsBuyed = i != 1 };
#if !OLDER
                item.CountAds = i + 3;
#endif
#if NEWER
                item.Since = 1000L * i;
#endif
                items.Add(item);
            }
            return items;
        }
    }
}
